/*
 * Makes the tasks that wait for time, frames or other tasks. Timed delays hand a timer to
 * DelayScheduler, endless ones rely on their token alone, and the per-frame waits all go through
 * PollUntil, which adds a step to LoopSteps. In each of these the returned task shares one state
 * object with whatever completes or cancels it. WhenAll is a coroutine instead and sorts failures
 * through FirstErrorOf.
 */
#include "engine/async/Tasks.h"

#include <memory>

#include "engine/async/LoopSteps.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/detail/DelayScheduler.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

using VoidState = detail::TaskState<void>;

// A pending delay: completes its task when due, or canceled as soon as its token is.
class DelayTimer final : public detail::Timer {
public:
    explicit DelayTimer(std::shared_ptr<VoidState> state) : _state(std::move(state)) {}
    void Fire() override {
        // The registration goes first, as a timer that has fired no longer needs to hear from the
        // token.
        _registration.Dispose();
        _state->TrySetResult();
    }
    void Watch(const CancellationToken& token, const std::shared_ptr<DelayTimer>& self) {
        // Holds the timer weakly, so a long-lived token does not keep it alive. `self` must own
        // this very object.
        _registration = token.Register([weak = std::weak_ptr<DelayTimer>(self)] {
            if (auto timer = weak.lock()) {
                timer->Cancel();
                timer->_state->TrySetCanceled();
            }
        });
    }

private:
    std::shared_ptr<VoidState> _state;
    CancellationTokenRegistration _registration;
};

// Cancels the task as soon as the token is, for waits that are not timers.
void CancelWith(const std::shared_ptr<VoidState>& state, const CancellationToken& token) {
    if (!token.CanBeCanceled()) {
        return;
    }
    // The state keeps the registration through Attach, while the callback refers back only weakly;
    // a strong pointer would let the token keep alive a state nobody else holds.
    auto registration = std::make_shared<CancellationTokenRegistration>(
        token.Register([weak = std::weak_ptr<VoidState>(state)] {
            if (auto s = weak.lock()) {
                s->TrySetCanceled();
            }
        }));
    state->Attach(std::move(registration));
}

}  // namespace

Task<> Tasks::Delay(int millisecondsDelay, CancellationToken token, TimeClock clock) {
    // Checked before the token, so a bad value throws even when the token is already cancelled.
    if (millisecondsDelay < -1) {
        throw ArgumentOutOfRangeException(
            "millisecondsDelay",
            "The value needs to be either -1 (signifying an infinite timeout), 0 or a "
            "positive integer.");
    }
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    auto state = std::make_shared<VoidState>();
    // There is no deadline to schedule here: only the token can end this wait, and with one that
    // cannot be cancelled the task stays pending.
    if (millisecondsDelay == -1) {
        CancelWith(state, token);
        return Task<>(std::move(state));
    }
    auto timer = std::make_shared<DelayTimer>(state);
    // Must come before Schedule, which is given the timer pointer by move.
    if (token.CanBeCanceled()) {
        timer->Watch(token, timer);
    }
    detail::DelayScheduler::Schedule(std::move(timer), millisecondsDelay / 1000.0, clock);
    return Task<>(std::move(state));
}

Task<> Tasks::Delay(TimeSpan delay, CancellationToken token, TimeClock clock) {
    const double ms = delay.TotalMilliseconds();
    if (ms < -1.0 || ms > 2147483647.0) {
        throw ArgumentOutOfRangeException("delay");
    }
    // The cast drops the fraction: 1.9 ms becomes 1, and -0.5 becomes 0, a zero delay and not an
    // endless one.
    return Delay(static_cast<int>(ms), std::move(token), clock);
}

Task<> Tasks::PollUntil(std::function<bool()> done, LoopTiming timing, CancellationToken token,
                        std::int64_t notBeforeFrame) {
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    auto state = std::make_shared<VoidState>();
    CancelWith(state, token);
    // The step returns true to be run again at the next pass and false once it has nothing left to
    // do. It holds the state strongly, so polling goes on even if the caller drops the task.
    LoopSteps::Add(timing, [state, done = std::move(done), notBeforeFrame] {
        // Cancelled since the last pass: stop without calling the predicate again.
        if (state->IsCompleted()) {
            return false;
        }
        if (Time::FrameCount() < notBeforeFrame) {
            return true;
        }
        try {
            // An empty `done` counts as met, which is how Yield and NextFrame finish at the first
            // pass the frame check lets through.
            if (done && !done()) {
                return true;
            }
            state->TrySetResult();
        } catch (...) {
            state->TrySetException(std::current_exception());
        }
        return false;
    });
    return Task<>(std::move(state));
}

Task<> Tasks::Yield(LoopTiming timing, CancellationToken token) {
    return PollUntil(nullptr, timing, std::move(token), 0);
}

Task<> Tasks::NextFrame(LoopTiming timing, CancellationToken token) {
    // Started in frame 100, this asks for frame 101, so any pass still to come in frame 100 keeps
    // waiting.
    return PollUntil(nullptr, timing, std::move(token), Time::FrameCount() + 1);
}

Task<> Tasks::WaitUntil(std::function<bool()> predicate, LoopTiming timing, CancellationToken token) {
    if (!predicate) {
        throw ArgumentNullException("predicate");
    }
    return PollUntil(std::move(predicate), timing, std::move(token), 0);
}

Task<> Tasks::WaitWhile(std::function<bool()> predicate, LoopTiming timing, CancellationToken token) {
    if (!predicate) {
        throw ArgumentNullException("predicate");
    }
    return PollUntil([predicate = std::move(predicate)] { return !predicate(); }, timing, std::move(token),
                     0);
}

Task<> Tasks::WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    bool canceled = false;
    // Awaiting one after another takes no longer than the slowest task when all are already
    // running. Errors are caught inside the loop so that the later tasks are still awaited; an
    // empty list completes at once.
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            FirstErrorOf(first, canceled, std::current_exception());
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
    if (canceled) {
        throw TaskCanceledException();
    }
}

bool Tasks::FirstErrorOf(std::exception_ptr& first, bool& canceled, const std::exception_ptr& error) {
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr. A cancellation only
        // sets the flag, so a real error later in the list still wins, and `first` is never
        // replaced once set.
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        canceled = true;
        return false;
    } catch (...) {
        if (!first) {
            first = error;
        }
        return true;
    }
}

void Tasks::PostResume(std::coroutine_handle<> handle) {
    MainThreadQueue::Post([handle] { handle.resume(); });
}

}  // namespace engine
