#include "engine/platform/social/Social.h"

#include <mutex>

namespace engine {

namespace {

struct ActivePlatform {
    std::mutex mutex;
    std::shared_ptr<ISocialPlatform> platform;
};

ActivePlatform& State() {
    static ActivePlatform state;
    return state;
}

}  // namespace

std::shared_ptr<ISocialPlatform> Social::Active() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.platform;
}

void Social::SetActive(std::shared_ptr<ISocialPlatform> platform) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.platform = std::move(platform);
}

}  // namespace engine
