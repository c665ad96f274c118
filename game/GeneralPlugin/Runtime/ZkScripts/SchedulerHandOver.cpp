/*
 * Turns an action from any thread into a delayed scheduler task: it goes straight to a scheduler
 * the calling thread can reach, and otherwise waits in the main thread's queue until one can be
 * created there.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/SchedulerHandOver.h"

#include <memory>

#include "engine/async/MainThreadQueue.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"

namespace Modules::General {

namespace {

void Schedule(const std::shared_ptr<Abstraction::IScheduler>& scheduler, const void* target,
              std::function<void()> action, float delay, bool unscaled) {
    // SchedulerTask::CustomUpdate returns early on a null target, so a task without an owner would
    // never fire; the scheduler's own address stands in.
    const void* owner = target != nullptr ? target : static_cast<const void*>(scheduler.get());
    scheduler->CallMethodWithDelay(owner, Abstraction::IScheduler::Selector(std::move(action)), delay,
                                   unscaled);
}

}  // namespace

void SchedulerHandOver::CallWithDelay(const void* target, std::function<void()> action, float delay,
                                      bool isNeedUnscaledDeltaTime) {
    auto scheduler = ThreadDispatcher::IsMainThread() ? Scheduler::Instance() : Scheduler::InstanceIfExist();
    if (scheduler) {
        Schedule(scheduler, target, std::move(action), delay, isNeedUnscaledDeltaTime);
        return;
    }
    // The delay is handed over only when the posted step runs, and target travels as a bare
    // pointer, so it must still be valid then.
    engine::MainThreadQueue::Post(
        [target, action = std::move(action), delay, isNeedUnscaledDeltaTime]() mutable {
            Schedule(Scheduler::Instance(), target, std::move(action), delay, isNeedUnscaledDeltaTime);
        });
}

}  // namespace Modules::General
