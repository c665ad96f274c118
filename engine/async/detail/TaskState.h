#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/TaskStatus.h"

namespace engine::detail {

// The shared completion state behind a Task: set once (result, error or cancellation), then every
// registered continuation runs. A continuation registered on the main thread runs on the main
// thread: at once when the task completes there, else through the main-thread post queue. One that
// was registered on another thread runs on the completing thread.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    TaskStateBase() = default;
    virtual ~TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus Status() const noexcept { return _status.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }

    // False when the task has already completed (the caller goes on at once).
    bool AddContinuation(std::coroutine_handle<> continuation);
    // Runs `callback` with this state once it completes (at once, inline, when it already has).
    void AddCallback(std::function<void(TaskStateBase&)> callback);

    // The stored error (cancellation included), marking it observed.
    std::exception_ptr Error() noexcept;
    // Rethrows the stored error; InvalidOperationException when still pending.
    void ThrowIfNotSucceeded();

    bool TrySetException(std::exception_ptr error);
    bool TrySetCanceled();
    // Coroutine completion: publishes the value or error staged by the coroutine body.
    void StageError(std::exception_ptr error) noexcept { _staged = std::move(error); }
    void PublishStaged();

    // Fire-and-forget: an error is logged when it arrives (or now) instead of waiting for an observer.
    void Forget(std::string origin);
    // Something the pending task needs kept alive until it completes (a registration, a timer).
    void Attach(std::shared_ptr<void> attachment);

protected:
    // Sets the status and takes the continuations under the lock; `store` writes the value first.
    template <class Store>
    bool Complete(TaskStatus status, std::exception_ptr error, Store&& store) {
        std::vector<Continuation> continuations;
        std::shared_ptr<void> attachment;
        {
            std::lock_guard lock(_mutex);
            if (Status() != TaskStatus::Pending) {
                return false;
            }
            store();
            _error = std::move(error);
            _status.store(status, std::memory_order_release);
            continuations.swap(_continuations);
            attachment.swap(_attachment);
        }
        RunContinuations(continuations);
        return true;
    }

private:
    struct Continuation {
        std::coroutine_handle<> handle;
        std::function<void(TaskStateBase&)> callback;
        bool onMainThread;
    };
    void RunContinuations(std::vector<Continuation>& continuations);

    mutable std::mutex _mutex;
    std::atomic<TaskStatus> _status{TaskStatus::Pending};
    std::exception_ptr _error;
    std::exception_ptr _staged;
    std::vector<Continuation> _continuations;
    std::shared_ptr<void> _attachment;
    std::string _origin;
    bool _observed = false;
};

struct VoidValue {};

// Posts `call` to the main thread once the task completes (at once when it already has).
void ContinueOnMainThread(const std::shared_ptr<TaskStateBase>& state, std::function<void()> call);

template <class T>
class TaskState final : public TaskStateBase {
public:
    using Stored = std::conditional_t<std::is_void_v<T>, VoidValue, T>;

    template <class... U>
    bool TrySetResult(U&&... value) {
        return Complete(TaskStatus::Succeeded, nullptr, [&] { _value.emplace(std::forward<U>(value)...); });
    }
    template <class... U>
    void StageValue(U&&... value) {
        _value.emplace(std::forward<U>(value)...);
    }
    // The value of a succeeded task; rethrows the error otherwise.
    decltype(auto) Result() {
        ThrowIfNotSucceeded();
        if constexpr (!std::is_void_v<T>) {
            return static_cast<T&>(*_value);
        }
    }
    // Moves the value out (for the single awaiter of a coroutine chain that owns the task).
    Stored& Value() { return *_value; }

private:
    std::optional<Stored> _value;
};

}  // namespace engine::detail
