/*
 * Holds the loaded state behind links and resources: one slot for an engine resource, one for a
 * web request that reads a streaming file. Async loads capture the slot weakly, store their result
 * first and call the caller's callback last, so the callback sees the final state. Failed reads
 * drop the request, which leaves the streaming slot unloaded.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetSlots.h"

#include <chrono>
#include <thread>

#include "engine/async/MainThreadQueue.h"
#include "engine/net/WebRequestTransport.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::General::HelperClasses::detail {

void ResourceSlot::Take(std::shared_ptr<void> asset) {
    if (_kind.IsTemplate()) {
        // The Ref follows the object's life, which the plain pointer in _asset cannot show; a null
        // asset leaves the template unset.
        _template = engine::Ref<engine::GameObject>(static_cast<engine::GameObject*>(asset.get()));
    }
    _asset = std::move(asset);
}

void ResourceSlot::Load(const std::string& path) {
    Take(_kind.Load(path));
}

void ResourceSlot::LoadAsync(const std::string& path, std::function<void()> done) {
    std::weak_ptr<ResourceSlot> self = weak_from_this();
    auto finish = [self, done = std::move(done)](std::shared_ptr<void> asset) {
        const std::shared_ptr<ResourceSlot> slot = self.lock();
        if (!slot) {
            return;
        }
        // Cleared before done runs, so that a new load started from the callback keeps its own
        // pending operation.
        slot->_pending.reset();
        slot->Take(std::move(asset));
        if (done) {
            done();
        }
    };
    auto pending = _kind.LoadAsync(path, std::move(finish));
    // An operation that is already done is not stored, since its finish may have run and would not
    // clear it again.
    if (pending && !pending->IsDone()) {
        _pending = std::move(pending);
    }
}

bool ResourceSlot::Unload() {
    bool released = false;
    if (!_kind.IsTemplate() && _asset) {
        released = engine::Resources::UnloadAsset(_asset);
    }
    // The slot is emptied whether or not the engine released the asset.
    Clear();
    return released;
}

void ResourceSlot::Clear() {
    _asset.reset();
    _template = nullptr;
}

void StreamingSlot::Finish() {
    if (_request && (_request->IsNetworkError() || _request->IsHttpError())) {
        CustomDebug::Log("AssetLink Error WWW :: " + _request->Error());
        // Logged before disposal, while the request can still be asked for its error.
        _request->Dispose();
        _request.reset();
    }
}

void StreamingSlot::Load(const std::string& url) {
    _request = engine::WebRequest::Get(url);
    _request->Send();
    while (!_request->IsDone()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Finish();
}

void StreamingSlot::LoadAsync(const std::string& url, std::function<void()> done) {
    _request = engine::WebRequest::Get(url);
    std::weak_ptr<StreamingSlot> self = weak_from_this();
    engine::WebRequest* request = _request.get();
    auto finish = [self, request, done = std::move(done)] {
        const std::shared_ptr<StreamingSlot> slot = self.lock();
        // The raw pointer is only compared, never followed, so a completion from an earlier
        // request cannot touch the current one.
        if (!slot || slot->_request.get() != request) {
            return;  // unloaded or replaced meanwhile
        }
        slot->Finish();
        if (done) {
            done();
        }
    };
    if (engine::WebRequestTransport::Shared().MainThreadPoster()) {
        _request->SetCompletionCallback(std::move(finish));
    } else {
        // Without the application's poster the callback would run on the transport's worker.
        _request->SetCompletionCallback(
            [finish = std::move(finish)] { engine::MainThreadQueue::Post(finish); });
    }
    // Sent only after the callback is set, so a quick completion is not missed.
    _request->Send();
}

bool StreamingSlot::Unload() {
    if (_request) {
        _request->Dispose();
    }
    _request.reset();
    // True even when no request was held.
    return true;
}

void StreamingSlot::Clear() {
    _request.reset();
}

}  // namespace Modules::General::HelperClasses::detail
