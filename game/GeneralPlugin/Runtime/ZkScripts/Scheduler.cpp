/*
 * Steps timed tasks from Update, each tied to a target known by its address. New tasks wait in
 * addList, and Update moves them into schedulers before stepping that list, so a task made during
 * a step is first run by the next Update. Unscheduling only marks a task as dropped and sets
 * hasDroppedTasks; a later Update erases it. lockobj guards both lists against calls from other
 * threads, while a separate mutex guards the shared instance, which is taken from Services or
 * created on demand.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/NumberText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General {

namespace {

std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Abstraction::IScheduler>& CachedInstance() {
    static std::shared_ptr<Abstraction::IScheduler> instance;
    return instance;
}

// The target is only compared, never dereferenced, and a null selector matches every method of the
// target.
bool Matches(const SchedulerTask& task, const void* target, const SchedulerTask::Selector* selector) {
    return task.Target() == target && (selector == nullptr || task.Method() == *selector);
}

}  // namespace

// Only the base is copied; the task lists are default-initialised, so a copy does not take over
// the original's tasks.
Scheduler::Scheduler(const Scheduler& other) : engine::ComponentT<Scheduler>(other) {}

Scheduler::~Scheduler() = default;

std::shared_ptr<Abstraction::IScheduler> Scheduler::Instance() {
    std::lock_guard lock(InstanceMutex());
    auto& cached = CachedInstance();
    if (cached) {
        return cached;
    }
    // Runs with the instance mutex held, and std::mutex is not recursive, so GetService must not
    // lead back to Instance on this thread.
    cached = Services::GetService<Abstraction::IScheduler>();
    if (!cached) {
        engine::GameObject* holder = engine::GameObject::Create("Scheduler");
        engine::Object::DontDestroyOnLoad(holder);
        Scheduler* created = holder->AddComponent<Scheduler>();
        // The scene owns the component; OnDestroy forgets it before it goes.
        cached = std::shared_ptr<Abstraction::IScheduler>(std::shared_ptr<void>(), created);
    }
    return cached;
}

std::shared_ptr<Abstraction::IScheduler> Scheduler::InstanceIfExist() {
    std::lock_guard lock(InstanceMutex());
    return CachedInstance();
}

void Scheduler::ResetInstance() {
    std::lock_guard lock(InstanceMutex());
    CachedInstance().reset();
}

void Scheduler::OnDestroy() {
    std::lock_guard lock(InstanceMutex());
    auto& cached = CachedInstance();
    // The cached instance may be a service or another Scheduler, and that entry must survive this
    // component's end.
    if (cached.get() == static_cast<Abstraction::IScheduler*>(this)) {
        cached.reset();
    }
}

// Callers hold lockobj. Both lists are walked because a task stays in addList until the next
// Update, and visit must not add tasks, since growing a list can invalidate the loop's iterators.
template <class Visit>
void Scheduler::ForEachLiveTask(Visit&& visit) {
    for (auto* list : {&schedulers, &addList}) {
        for (const auto& task : *list) {
            if (!task->IsDropped()) {
                visit(*task);
            }
        }
    }
}

void Scheduler::ScheduleMethod(const void* target, Selector selector, float pInterval,
                               bool isNeedUnscaledDeltaTime) {
    Schedule(target, {}, std::move(selector), pInterval, isNeedUnscaledDeltaTime);
}

void Scheduler::ScheduleMethod(const void* target, Selector selector) {
    Schedule(target, {}, std::move(selector), 0.0f, false);
}

void Scheduler::Schedule(const void* target, SchedulerTask::TargetHolder holder, Selector selector,
                         float pInterval, bool isNeedUnscaledDeltaTime) {
    std::lock_guard lock(lockobj);
    // Tasks already unscheduled are not matched, so scheduling a method again after unscheduling
    // it (before the next update) gives it a new task instead of reviving the doomed one.
    SchedulerTask* existing = nullptr;
    ForEachLiveTask([&](SchedulerTask& task) {
        if (existing == nullptr && Matches(task, target, &selector)) {
            existing = &task;
        }
    });
    if (existing != nullptr) {
        CustomDebug::Log("Scheduler: update interval for method System.Action from: " +
                         engine::NumberText::Format(existing->Interval()) +
                         " to: " + engine::NumberText::Format(pInterval));
        existing->SetInterval(pInterval);
        // Restarts the count, so time gathered under the old interval does not bring the next call
        // forward.
        existing->SetElapsed(0.0f);
        return;
    }
    auto task =
        std::make_shared<SchedulerTask>(target, std::move(selector), pInterval, isNeedUnscaledDeltaTime);
    task->SetTargetHolder(std::move(holder));
    addList.push_back(std::move(task));
}

std::shared_ptr<SchedulerTask> Scheduler::CallMethodWithDelay(const void* target, Selector selector,
                                                              float delay, bool isNeedUnscaledDeltaTime) {
    return Delay(target, {}, std::move(selector), delay, isNeedUnscaledDeltaTime);
}

// Does not run the selector itself: a task with zero delay is queued for the thread that runs
// Update.
std::shared_ptr<SchedulerTask> Scheduler::CallMethodFromMainThread(const void* target, Selector selector) {
    return Delay(target, {}, std::move(selector), 0.0f, false);
}

// Unlike Schedule, it adds a new task on each call without looking for a match, and returns it so
// that the caller can cancel just that one through UnscheduleTask.
std::shared_ptr<SchedulerTask> Scheduler::Delay(const void* target, SchedulerTask::TargetHolder holder,
                                                Selector selector, float delay,
                                                bool isNeedUnscaledDeltaTime) {
    auto task =
        std::make_shared<SchedulerTask>(target, std::move(selector), delay, isNeedUnscaledDeltaTime, true);
    task->SetTargetHolder(std::move(holder));
    std::lock_guard lock(lockobj);
    addList.push_back(task);
    return task;
}

void Scheduler::UnscheduleAllMethodForTarget(const void* target) {
    std::lock_guard lock(lockobj);
    ForEachLiveTask([&](SchedulerTask& task) {
        if (Matches(task, target, nullptr)) {
            // Marked instead of erased because Update may be walking schedulers without the lock.
            task.Drop();
            hasDroppedTasks.store(true);
        }
    });
}

void Scheduler::UnscheduleMethod(const void* target, const Selector& selector) {
    std::lock_guard lock(lockobj);
    ForEachLiveTask([&](SchedulerTask& task) {
        if (Matches(task, target, &selector)) {
            task.Drop();
            hasDroppedTasks.store(true);
        }
    });
}

void Scheduler::UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) {
    if (unTask) {
        std::lock_guard lock(lockobj);
        unTask->Drop();
        hasDroppedTasks.store(true);
    }
}

// A null selector covers all the target's live tasks, including those still waiting in addList.
void Scheduler::SetPaused(const void* target, const Selector* selector, bool paused) {
    std::lock_guard lock(lockobj);
    ForEachLiveTask([&](SchedulerTask& task) {
        if (Matches(task, target, selector)) {
            task.SetPaused(paused);
        }
    });
}

void Scheduler::PauseMethod(const void* target, const Selector& selector) {
    SetPaused(target, &selector, true);
}

void Scheduler::UnpauseMethod(const void* target, const Selector& selector) {
    SetPaused(target, &selector, false);
}

void Scheduler::PauseAllMethodForTarget(const void* target) {
    SetPaused(target, nullptr, true);
}

void Scheduler::UnpauseAllMethodForTarget(const void* target) {
    SetPaused(target, nullptr, false);
}

void Scheduler::Update() {
    {
        std::lock_guard lock(lockobj);
        // New tasks are merged before the purge, so one dropped while still waiting is erased
        // without being stepped.
        if (!addList.empty()) {
            schedulers.insert(schedulers.end(), std::make_move_iterator(addList.begin()),
                              std::make_move_iterator(addList.end()));
            addList.clear();
        }
        // Only here, under the lock, does the active list change: other threads read it (under the
        // lock) while the step below walks it.
        if (hasDroppedTasks.exchange(false)) {
            std::erase_if(schedulers, [](const auto& task) { return task->IsDropped(); });
        }
    }
    const float deltaTime = engine::Time::DeltaTime();
    const float unscaledDeltaTime = engine::Time::UnscaledDeltaTime();
    // Steps without holding lockobj, so a callback may schedule or unschedule; those calls leave
    // the length of schedulers alone, and the walk stays valid.
    for (std::size_t i = 0; i < schedulers.size(); ++i) {
        SchedulerTask& task = *schedulers[i];
        task.CustomUpdate(task.IsNeedUnscaledDeltaTime() ? unscaledDeltaTime : deltaTime);
        if (task.IsDropped()) {
            hasDroppedTasks.store(true);
        }
    }
}

}  // namespace Modules::General

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::Scheduler::ResetInstance);

}  // namespace
