#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/ICompletionSource.h"
#include "engine/async/LoopTiming.h"
#include "engine/async/Task.h"
#include "engine/async/TimeClock.h"
#include "engine/async/detail/WorkerPool.h"
#include "engine/base/TimeSpan.h"

namespace engine {

// The ways to make and combine tasks: delays on the frame loop, per-frame waits, worker-thread
// runs, combining, and bridges from pooled completion sources. Waits on the frame loop complete on
// the main thread from the frame driver and never inside the call that starts them; a token that is
// already cancelled gives an already canceled task.
class Tasks {
public:
    // --- Delays (whole milliseconds; -1 waits until cancelled) ----------------------------------
    // Scaled delays stop at time scale 0. Negative values other than -1 are refused with
    // ArgumentOutOfRangeException. A delay ends at the first frame, after the one it started in, at
    // which its clock has reached the deadline.
    static Task<> Delay(int millisecondsDelay, CancellationToken token = {},
                        TimeClock clock = TimeClock::Scaled);
    static Task<> Delay(int millisecondsDelay, TimeClock clock, CancellationToken token = {}) {
        return Delay(millisecondsDelay, std::move(token), clock);
    }
    static Task<> Delay(TimeSpan delay, CancellationToken token = {}, TimeClock clock = TimeClock::Scaled);

    // --- Per-frame waits -------------------------------------------------------------------------
    // The next pass of the timing (possibly later in the current frame).
    static Task<> Yield(LoopTiming timing = LoopTiming::Update, CancellationToken token = {});
    // The timing's pass in the next frame (or later).
    static Task<> NextFrame(LoopTiming timing = LoopTiming::Update, CancellationToken token = {});
    // The end of the next physics step.
    static Task<> WaitForFixedUpdate(CancellationToken token = {}) {
        return Yield(LoopTiming::FixedUpdate, token);
    }
    static Task<> WaitForEndOfFrame(CancellationToken token = {}) {
        return Yield(LoopTiming::EndOfFrame, token);
    }
    // Checked once per pass of the timing, from the next one on; an exception from the predicate
    // faults the task.
    static Task<> WaitUntil(std::function<bool()> predicate, LoopTiming timing = LoopTiming::Update,
                            CancellationToken token = {});
    static Task<> WaitWhile(std::function<bool()> predicate, LoopTiming timing = LoopTiming::Update,
                            CancellationToken token = {});

    // --- Threads ---------------------------------------------------------------------------------
    // Runs `work` on a worker thread; awaiting the task from the main thread resumes there.
    template <class F>
    static auto Run(F work, CancellationToken token = {}) -> Task<std::invoke_result_t<F&>>;
    // `co_await Tasks::SwitchToThreadPool()` moves the rest of the coroutine to a worker thread;
    // `co_await Tasks::SwitchToMainThread()` brings it back through the post queue (it always
    // suspends, even on the main thread, and resumes at the queue's next drain).
    static auto SwitchToThreadPool() noexcept {
        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) const {
                detail::WorkerPool::Enqueue([handle] { handle.resume(); });
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{};
    }
    static auto SwitchToMainThread() noexcept {
        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) const { PostResume(handle); }
            void await_resume() const noexcept {}
        };
        return Awaiter{};
    }

    // --- Combining -------------------------------------------------------------------------------
    // Completes when every task has; faults with the first error in list order, else cancels when
    // any was canceled. Every task is observed, so no failure is reported twice.
    static Task<> WhenAll(std::vector<Task<>> tasks);
    template <class T>
    requires(!std::is_void_v<T>) static Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks);

    // --- Pooled sources --------------------------------------------------------------------------
    // A task that completes with the source's result for `token`. The result is read (and so the
    // source released) on the completing thread as soon as the source completes.
    template <class T>
    static Task<T> FromSource(ICompletionSource<T>& source, std::uint16_t token);

private:
    static void PostResume(std::coroutine_handle<> handle);
    static Task<> PollUntil(std::function<bool()> done, LoopTiming timing, CancellationToken token,
                            std::int64_t notBeforeFrame);
    static bool FirstErrorOf(std::exception_ptr& first, bool& canceled, const std::exception_ptr& error);
};

template <class F>
auto Tasks::Run(F work, CancellationToken token) -> Task<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    if (token.IsCancellationRequested()) {
        return Task<R>::FromCanceled();
    }
    auto state = std::make_shared<detail::TaskState<R>>();
    detail::WorkerPool::Enqueue([state, work = std::move(work), token]() mutable {
        if (token.IsCancellationRequested()) {
            state->TrySetCanceled();
            return;
        }
        try {
            if constexpr (std::is_void_v<R>) {
                work();
                state->TrySetResult();
            } else {
                state->TrySetResult(work());
            }
        } catch (...) {
            state->TrySetException(std::current_exception());
        }
    });
    return Task<R>(std::move(state));
}

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> Tasks::WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr first;
    bool canceled = false;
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
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& task : tasks) {
        results.push_back(task.Result());
    }
    co_return results;
}

template <class T>
Task<T> Tasks::FromSource(ICompletionSource<T>& source, std::uint16_t token) {
    struct Bridge {
        std::shared_ptr<detail::TaskState<T>> state;
        ICompletionSource<T>* source;
        std::uint16_t token;
        static void Completed(void* raw) {
            std::unique_ptr<Bridge> self(static_cast<Bridge*>(raw));
            try {
                if constexpr (std::is_void_v<T>) {
                    self->source->GetResult(self->token);
                    self->state->TrySetResult();
                } else {
                    self->state->TrySetResult(self->source->GetResult(self->token));
                }
            } catch (...) {
                self->state->TrySetException(std::current_exception());
            }
        }
    };
    auto state = std::make_shared<detail::TaskState<T>>();
    auto* bridge = new Bridge{state, &source, token};
    try {
        source.OnCompleted(&Bridge::Completed, bridge, token);
    } catch (...) {
        delete bridge;
        throw;
    }
    return Task<T>(std::move(state));
}

}  // namespace engine
