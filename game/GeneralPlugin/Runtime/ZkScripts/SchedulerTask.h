#pragma once

#include <atomic>
#include <memory>
#include <variant>

#include "engine/base/Delegate.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Modules::General {

// One callback of the main-thread scheduler: a repeating call every Interval seconds, or a one-shot
// call after a delay. It is found again by its target (compared by identity) and its callback. A
// task may hold its target weakly (a scene object or a shared object): once the target is gone the
// task never calls it again and is dropped. The scheduler steps it on the main thread; the timing
// fields may also be changed from other threads through the scheduler, hence atomics.
class SchedulerTask {
public:
    using Selector = engine::Delegate<void()>;
    // How the task tells that its target still exists: not at all (a plain pointer, present while
    // it is not null), through a scene handle, or through a weak reference to a shared object.
    using TargetHolder = std::variant<std::monostate, engine::Ref<engine::Object>, std::weak_ptr<const void>>;

    // A repeating task.
    SchedulerTask(const void* target, Selector method, float interval, bool isNeedUnscaledDeltaTime);
    SchedulerTask(const void* target, Selector method, float interval, bool isNeedUnscaledDeltaTime,
                  bool autoRemove);
    SchedulerTask(const SchedulerTask&) = delete;
    SchedulerTask& operator=(const SchedulerTask&) = delete;

    const void* Target() const noexcept { return target; }
    const Selector& Method() const noexcept { return method; }
    float Interval() const noexcept { return interval.load(std::memory_order_relaxed); }
    void SetInterval(float value) noexcept { interval.store(value, std::memory_order_relaxed); }
    float Elapsed() const noexcept { return elapsed.load(std::memory_order_relaxed); }
    void SetElapsed(float value) noexcept { elapsed.store(value, std::memory_order_relaxed); }
    bool AutoRemove() const noexcept { return autoRemove; }
    bool Paused() const noexcept { return paused.load(std::memory_order_relaxed); }
    void SetPaused(bool value) noexcept { paused.store(value, std::memory_order_relaxed); }
    bool IsNeedUnscaledDeltaTime() const noexcept { return isNeedUnscaledDeltaTime; }

    // Interval - Elapsed, clamped to 0 ... Interval.
    float GetRemainingTime() const noexcept;

    // One update with the frame time of the task's time base: accumulates, and fires once when the
    // interval is reached (the remainder carries over). A one-shot task is dropped before its call,
    // so one that throws does not run again.
    void CustomUpdate(float deltaTime);

    // Set by the scheduler before the task is shared, for tasks made with a typed target.
    void SetTargetHolder(TargetHolder holder) { targetHolder = std::move(holder); }

    // Dropped tasks (unscheduled, fired one-shots, tasks whose target is gone) never fire again and
    // leave the scheduler at its next update.
    bool IsDropped() const noexcept { return dropped.load(std::memory_order_acquire); }
    void Drop() noexcept { dropped.store(true, std::memory_order_release); }

private:
    const void* target;
    Selector method;
    std::atomic<float> interval;
    std::atomic<float> elapsed{0.0f};
    bool autoRemove;
    std::atomic<bool> paused{false};
    bool isNeedUnscaledDeltaTime;
    std::atomic<bool> dropped{false};
    TargetHolder targetHolder;
};

}  // namespace Modules::General
