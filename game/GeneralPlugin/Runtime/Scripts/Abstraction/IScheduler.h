/*
 * Declares timers and main-thread callbacks that are registered under a target address and can be
 * paused, resumed or removed by that address, by target and callback together, or by task handle.
 * The target is a raw pointer that keeps nothing alive, so an owner should unschedule itself
 * before it is destroyed.
 */
#pragma once

#include <memory>

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"

namespace Modules::General {
// The task class lives in the outer namespace, so it is declared there and then brought in by the
// using declaration below.
class SchedulerTask;
}  // namespace Modules::General

namespace Modules::General::Abstraction {

using Modules::General::SchedulerTask;

// Main-thread timers and the hand-over of callbacks from other threads. A task is found
// again by its (target, callback) pair; the target is compared by identity.
class IScheduler {
public:
    virtual ~IScheduler() = default;

    using Selector = engine::Delegate<void()>;

    virtual void ScheduleMethod(const void* target, Selector selector, float pInterval,
                                bool isNeedUnscaledDeltaTime) = 0;
    virtual void ScheduleMethod(const void* target, Selector selector) = 0;
    virtual std::shared_ptr<SchedulerTask> CallMethodWithDelay(const void* target, Selector selector,
                                                               float delay, bool isNeedUnscaledDeltaTime) = 0;
    virtual std::shared_ptr<SchedulerTask> CallMethodFromMainThread(const void* target,
                                                                    Selector selector) = 0;
    // Pass the same pointer that was used to schedule: with multiple inheritance, two base
    // pointers to one object can convert to different void addresses.
    virtual void UnscheduleAllMethodForTarget(const void* target) = 0;
    virtual void UnscheduleMethod(const void* target, const Selector& selector) = 0;
    virtual void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) = 0;
    virtual void PauseMethod(const void* target, const Selector& selector) = 0;
    virtual void UnpauseMethod(const void* target, const Selector& selector) = 0;
    virtual void PauseAllMethodForTarget(const void* target) = 0;
    virtual void UnpauseAllMethodForTarget(const void* target) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IScheduler, "Modules.General.Abstraction", "IScheduler");
