/*
 * Numbers textures and, as each is destroyed, queues its id under a mutex, so that a back-end can
 * collect the ids later and free its GPU copies when it is ready.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace engine {

namespace {

std::atomic<std::uint64_t> nextTextureId{0};

struct ReleaseQueue {
    std::mutex mutex;
    std::vector<std::uint64_t> ids;
};

ReleaseQueue& Released() {
    static ReleaseQueue* queue = new ReleaseQueue();  // never destroyed: textures may die at exit
    return *queue;
}

}  // namespace

// The increment comes first, so ids start at 1.
Texture::Texture(int width, int height) : _width(width), _height(height), _id(++nextTextureId) {}

Texture::~Texture() {
    ReleaseQueue& queue = Released();
    std::lock_guard lock(queue.mutex);
    queue.ids.push_back(_id);
}

std::vector<std::uint64_t> Texture::TakeReleasedIds() {
    ReleaseQueue& queue = Released();
    std::lock_guard lock(queue.mutex);
    // Emptying the queue under the lock hands out each id once.
    return std::exchange(queue.ids, {});
}

}  // namespace engine
