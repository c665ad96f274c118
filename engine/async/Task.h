#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/async/TaskStatus.h"
#include "engine/async/detail/TaskState.h"
#include "engine/base/Exceptions.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskPromise;

// Publishes the result once the coroutine's locals are gone, then frees the frame, so a
// continuation that runs inline never sees half-destroyed state.
template <class T>
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise<T>> handle) const noexcept {
        std::shared_ptr<TaskState<T>> state = std::move(handle.promise().state);
        handle.destroy();
        state->PublishStaged();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    Task<T> get_return_object() noexcept;
    // Tasks start at once and run on the caller's stack up to their first suspension.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter<T> final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state->StageError(std::current_exception()); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    template <class U>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) { this->state->StageValue(std::forward<U>(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { state->StageValue(); }
};

}  // namespace detail

// An awaitable operation that succeeds with a T, faults with an error or is canceled. A coroutine
// returning Task<T> starts at once, runs on its caller's stack until it first waits, and resumes on
// the main thread when it waited there. Copies share one state; any number of coroutines may await
// it, and the result stays readable. Errors never leave through the frame: an awaiter gets them
// rethrown, a fire-and-forget task (Forget) logs them, and one nobody observed is logged when the
// last copy goes away. Canceled tasks rethrow an OperationCanceledException to their awaiters.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    bool IsValid() const noexcept { return _state != nullptr; }
    TaskStatus Status() const noexcept { return _state ? _state->Status() : TaskStatus::Pending; }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }

    // The value; rethrows the task's error, and raises InvalidOperationException while pending
    // (blocking the main thread on a task would stop the frame that completes it).
    decltype(auto) Result() const { return RequireState().Result(); }
    void GetResult() const requires std::is_void_v<T> { RequireState().Result(); }
    // The error of a faulted or canceled task (nullptr otherwise); reading it counts as observing it.
    std::exception_ptr Exception() const { return _state ? _state->Error() : nullptr; }

    // Nobody will await this task: a failure is logged with `origin` (the call site when empty)
    // as soon as it happens; cancellation is not a failure.
    void Forget(std::string origin = {}, std::source_location where = std::source_location::current()) const {
        if (!_state) {
            return;
        }
        if (origin.empty()) {
            origin = std::string(where.function_name()) + " (" + where.file_name() + ":" +
                     std::to_string(where.line()) + ")";
        }
        _state->Forget(std::move(origin));
    }

    // Calls `callback` with this task once it completes, always on the main thread through the post
    // queue (never inside the call that completes or registers it).
    template <class F>
    void ContinueWith(F&& callback) const;

    auto operator co_await() const noexcept {
        struct Awaiter {
            std::shared_ptr<detail::TaskState<T>> state;
            bool await_ready() const {
                if (!state) {
                    throw InvalidOperationException("The task was never started.");
                }
                return state->IsCompleted();
            }
            bool await_suspend(std::coroutine_handle<> continuation) const {
                return state->AddContinuation(continuation);
            }
            decltype(auto) await_resume() const {
                if constexpr (std::is_void_v<T>) {
                    state->Result();
                } else if constexpr (std::is_copy_constructible_v<T>) {
                    return T(state->Result());
                } else {
                    return T(std::move(state->Result()));  // a move-only result goes to its first awaiter
                }
            }
        };
        return Awaiter{_state};
    }

    const std::shared_ptr<detail::TaskState<T>>& State() const noexcept { return _state; }

    // --- Completed tasks -------------------------------------------------------------------------
    template <class U>
    requires(!std::is_void_v<T> && std::is_convertible_v<U&&, T>) static Task FromResult(U&& value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetResult(std::forward<U>(value));
        return Task(std::move(state));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetCanceled();
        return Task(std::move(state));
    }

private:
    detail::TaskState<T>& RequireState() const {
        if (!_state) {
            throw InvalidOperationException("The task was never started.");
        }
        return *_state;
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

template <class T>
template <class F>
void Task<T>::ContinueWith(F&& callback) const {
    if (!_state) {
        return;
    }
    detail::ContinueOnMainThread(_state, [state = _state, callback = std::forward<F>(callback)]() mutable {
        callback(Task<T>(state));
    });
}

namespace detail {

template <class T>
Task<T> TaskPromiseBase<T>::get_return_object() noexcept {
    return Task<T>(state);
}

}  // namespace detail

}  // namespace engine
