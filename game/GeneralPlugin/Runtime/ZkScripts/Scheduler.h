#pragma once

#include <atomic>
#include <concepts>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IScheduler.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/SchedulerTask.h"

namespace Modules::General {

// The SDK's timer service and its road back to the main thread: a component whose per-frame update
// fires repeating and one-shot callbacks in scaled or unscaled time. Any thread may schedule and
// unschedule (that is how worker results reach the main thread); callbacks always run on the main
// thread, outside the lock. New tasks become active, and unscheduled ones leave, at the start of the
// next update. The start-up queue creates it (order -250, as IScheduler); Instance finds or makes one.
//
// Targets given as plain pointers are compared by identity and must outlive their tasks (unschedule
// them before the target goes). A scene object or a shared object passed with its own type is held
// weakly instead: once it is gone its tasks never fire and are dropped.
class Scheduler final : public engine::ComponentT<Scheduler>, public Abstraction::IScheduler {
public:
    static InitQueueServiceAttribute InitQueueService() {
        return InitQueueServiceAttribute(-250, Ioc::TypeOf<Abstraction::IScheduler>());
    }

    Scheduler() = default;
    // A copy starts with no tasks.
    Scheduler(const Scheduler& other);
    ~Scheduler() override;

    // The cached scheduler; first reached on the main thread, where it is taken from the service
    // locator or, when none is registered, created on a new object "Scheduler" that survives scene
    // loads. Then fixed (and readable from any thread) until that scheduler is destroyed.
    static std::shared_ptr<Abstraction::IScheduler> Instance();
    static std::shared_ptr<Abstraction::IScheduler> InstanceIfExist();
    // Forgets the cached scheduler (tests).
    static void ResetInstance();

    void ScheduleMethod(const void* target, Selector selector, float pInterval,
                        bool isNeedUnscaledDeltaTime) override;
    void ScheduleMethod(const void* target, Selector selector) override;
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(const void* target, Selector selector, float delay,
                                                       bool isNeedUnscaledDeltaTime) override;
    std::shared_ptr<SchedulerTask> CallMethodFromMainThread(const void* target, Selector selector) override;
    void UnscheduleAllMethodForTarget(const void* target) override;
    void UnscheduleMethod(const void* target, const Selector& selector) override;
    void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) override;
    void PauseMethod(const void* target, const Selector& selector) override;
    void UnpauseMethod(const void* target, const Selector& selector) override;
    void PauseAllMethodForTarget(const void* target) override;
    void UnpauseAllMethodForTarget(const void* target) override;

    // The same with a weakly held target: a scene object (checked on the main thread) ...
    template <class T>
    requires std::derived_from<T, engine::Object>
    void ScheduleMethod(const T* target, Selector selector, float pInterval, bool isNeedUnscaledDeltaTime) {
        Schedule(target, HolderOf(target), std::move(selector), pInterval, isNeedUnscaledDeltaTime);
    }
    template <class T>
    requires std::derived_from<T, engine::Object> std::shared_ptr<SchedulerTask> CallMethodWithDelay(
        const T* target, Selector selector, float delay, bool isNeedUnscaledDeltaTime) {
        return Delay(target, HolderOf(target), std::move(selector), delay, isNeedUnscaledDeltaTime);
    }
    template <class T>
    requires std::derived_from<T, engine::Object> std::shared_ptr<SchedulerTask> CallMethodFromMainThread(
        const T* target, Selector selector) {
        return Delay(target, HolderOf(target), std::move(selector), 0.0f, false);
    }
    // ... or a shared object, kept alive while its callback runs. The identity is target.get().
    template <class T>
    void ScheduleMethod(const std::shared_ptr<T>& target, Selector selector, float pInterval,
                        bool isNeedUnscaledDeltaTime) {
        Schedule(target.get(), HolderOf(target), std::move(selector), pInterval, isNeedUnscaledDeltaTime);
    }
    template <class T>
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(const std::shared_ptr<T>& target, Selector selector,
                                                       float delay, bool isNeedUnscaledDeltaTime) {
        return Delay(target.get(), HolderOf(target), std::move(selector), delay, isNeedUnscaledDeltaTime);
    }
    template <class T>
    std::shared_ptr<SchedulerTask> CallMethodFromMainThread(const std::shared_ptr<T>& target,
                                                            Selector selector) {
        return Delay(target.get(), HolderOf(target), std::move(selector), 0.0f, false);
    }

    void Update() override;
    void OnDestroy() override;

private:
    template <class T>
    static SchedulerTask::TargetHolder HolderOf(const T* target) {
        return engine::Ref<engine::Object>(const_cast<T*>(target));
    }
    template <class T>
    static SchedulerTask::TargetHolder HolderOf(const std::shared_ptr<T>& target) {
        return std::weak_ptr<const void>(std::shared_ptr<const void>(target));
    }

    void Schedule(const void* target, SchedulerTask::TargetHolder holder, Selector selector, float pInterval,
                  bool isNeedUnscaledDeltaTime);
    std::shared_ptr<SchedulerTask> Delay(const void* target, SchedulerTask::TargetHolder holder,
                                         Selector selector, float delay, bool isNeedUnscaledDeltaTime);
    // Calls visit on every task, active or waiting, that is not already dropped. Under lockobj.
    template <class Visit>
    void ForEachLiveTask(Visit&& visit);
    void SetPaused(const void* target, const Selector* selector, bool paused);

    std::vector<std::shared_ptr<SchedulerTask>> schedulers;
    std::vector<std::shared_ptr<SchedulerTask>> addList;
    std::mutex lockobj;
    // Some task of the lists was dropped since the last update.
    std::atomic<bool> hasDroppedTasks{false};
};

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::Scheduler, "Modules.General", "Scheduler");
