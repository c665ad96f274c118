#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "engine/async/TimeClock.h"

namespace engine::detail {

// One pending deadline of the delay scheduler. Cancelling only marks it; the scheduler drops it
// when its deadline comes, so subclasses release what they hold when they are cancelled.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void Fire() = 0;
    void Cancel() noexcept { _cancelled.store(true, std::memory_order_release); }
    bool IsCancelled() const noexcept { return _cancelled.load(std::memory_order_acquire); }

private:
    std::atomic<bool> _cancelled{false};
};

// Deadlines on the three clocks, kept in one min-heap per clock so that a frame with nothing due
// costs three comparisons however many delays are pending. Driven from the frame's AfterUpdate
// slot. A timer never fires in the frame it was scheduled in (a zero delay ends at the next frame),
// and timers due in the same pass fire in deadline order, then in scheduling order.
class DelayScheduler {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    // Any thread. Off the main thread the deadline is counted from the next pass.
    static void Schedule(std::shared_ptr<Timer> timer, double seconds, TimeClock clock);
    static void Run();
    static std::size_t PendingCount();
    // Drops every timer without firing it (tests).
    static void Clear();
};

}  // namespace engine::detail
