#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/async/Task.h"
#include "engine/base/Exceptions.h"

namespace engine {

// The producer side of a Task: whoever holds it completes the task once, from any thread. The Try
// forms answer false when the task already completed; the others raise InvalidOperationException.
// Copies complete the same task.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }

    template <class... U>
    bool TrySetResult(U&&... value) const {
        return _state->TrySetResult(std::forward<U>(value)...);
    }
    bool TrySetException(std::exception_ptr error) const { return _state->TrySetException(std::move(error)); }
    bool TrySetCanceled() const { return _state->TrySetCanceled(); }

    template <class... U>
    void SetResult(U&&... value) const {
        Require(TrySetResult(std::forward<U>(value)...));
    }
    void SetException(std::exception_ptr error) const { Require(TrySetException(std::move(error))); }
    void SetCanceled() const { Require(TrySetCanceled()); }

private:
    static void Require(bool done) {
        if (!done) {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had already completed.");
        }
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

}  // namespace engine
