/*
 * Keeps one process-wide pair of load and fail callbacks behind a mutex and passes texture events
 * on to them. Init replaces both under one lock, Deinit clears them through Init, and each event
 * with no callback set is ignored.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkTextureManager.h"

#include <mutex>

namespace {

struct LoaderCallbacks {
    std::mutex mutex;
    ZkTextureManager::ZkTextureLoader::Callback callbackTextureLoad;
    ZkTextureManager::ZkTextureLoader::Callback callbackTextureFail;
};

LoaderCallbacks& Callbacks() {
    static LoaderCallbacks callbacks;
    return callbacks;
}

}  // namespace

void ZkTextureManager::ZkTextureLoader::Init(Callback load, Callback fail) {
    std::lock_guard lock(Callbacks().mutex);
    Callbacks().callbackTextureLoad = std::move(load);
    Callbacks().callbackTextureFail = std::move(fail);
}

void ZkTextureManager::ZkTextureLoader::Deinit() {
    Init(nullptr, nullptr);
}

void ZkTextureManager::ZkTextureLoader::OnTextureLoad(std::intptr_t textureId, std::intptr_t texturePointer) {
    // The callback is copied under the lock and called after it, so it may itself call Init or
    // Deinit without deadlocking. A copy taken just before Deinit can still run afterwards.
    Callback callback;
    {
        std::lock_guard lock(Callbacks().mutex);
        callback = Callbacks().callbackTextureLoad;
    }
    if (callback) {
        callback(textureId, texturePointer);
    }
}

void ZkTextureManager::ZkTextureLoader::OnTextureFail(std::intptr_t textureId, std::intptr_t texturePointer) {
    Callback callback;
    {
        std::lock_guard lock(Callbacks().mutex);
        callback = Callbacks().callbackTextureFail;
    }
    if (callback) {
        callback(textureId, texturePointer);
    }
}
