/*
 * Counts frame time for one callback and decides at each update whether to call it, wait, or drop
 * the task.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/SchedulerTask.h"

#include <algorithm>
#include <utility>

namespace Modules::General {

SchedulerTask::SchedulerTask(const void* owner, Selector callback, float seconds, bool unscaled)
    : SchedulerTask(owner, std::move(callback), seconds, unscaled, false) {}

SchedulerTask::SchedulerTask(const void* owner, Selector callback, float seconds, bool unscaled, bool oneShot)
    : target(owner),
      method(std::move(callback)),
      interval(seconds),
      autoRemove(oneShot),
      isNeedUnscaledDeltaTime(unscaled) {}

float SchedulerTask::GetRemainingTime() const noexcept {
    const float full = Interval();
    // Elapsed can exceed the interval after a long frame, hence the lower bound; the max keeps the
    // upper bound from falling below it, which std::clamp does not allow.
    return std::clamp(full - Elapsed(), 0.0f, std::max(full, 0.0f));
}

void SchedulerTask::CustomUpdate(float deltaTime) {
    if (target == nullptr || !method || Paused() || IsDropped()) {
        return;
    }
    // Keeps a shared target alive during its call; a scene target is only checked, on this thread.
    std::shared_ptr<const void> keepAlive;
    if (const auto* handle = std::get_if<engine::Ref<engine::Object>>(&targetHolder)) {
        if (!*handle) {
            Drop();
            return;
        }
    } else if (const auto* weak = std::get_if<std::weak_ptr<const void>>(&targetHolder)) {
        keepAlive = weak->lock();
        if (!keepAlive) {
            Drop();
            return;
        }
    }
    const float total = Elapsed() + deltaTime;
    const float step = Interval();
    if (total < step) {
        SetElapsed(total);
        return;
    }
    // With interval 1.0, elapsed 0.9 and a frame of 0.25, this stores 0.15 and calls once. A frame
    // of 2.5 from 0 leaves 1.5, so the next update calls again. Storing before the call keeps any
    // change the callback makes to the elapsed time.
    SetElapsed(total - step);
    if (autoRemove) {
        Drop();
    }
    method();
}

}  // namespace Modules::General
