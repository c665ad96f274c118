/*
 * Holds the state of one asynchronous operation at a time and hands its outcome to a single
 * waiter. The TrySet functions all go through Finish, where the first caller wins and the others
 * get false. The waiter passes the version it was given to OnCompleted and, once resumed, to
 * GetResult. One mutex guards all fields, but continuations run after it is released, so they may
 * call back into the core.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/TaskStatus.h"
#include "engine/base/Exceptions.h"

namespace engine {

// The completion state a pooled source embeds: one result per use, one continuation, and a version
// that Reset advances so tokens of earlier uses are refused with InvalidOperationException. Completion
// may come from
// any thread; the continuation runs on the completing thread (or at once when registered
// after completion). Cancellation is stored as an OperationCanceledException and reported as Canceled.
template <class T = void>
class CompletionCore {
public:
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    // Tokens are compared with this value. One taken at version 3 is refused once Reset has moved
    // on to 4; the 16-bit counter returns to the same value after 65536 resets.
    std::uint16_t Version() const noexcept {
        std::lock_guard lock(_mutex);
        return _version;
    }

    // Makes the core ready for its next use.
    void Reset() {
        // A continuation still waiting is dropped without being called, so Reset belongs after the
        // current use has finished.
        std::lock_guard lock(_mutex);
        ++_version;
        _status = TaskStatus::Pending;
        _value.reset();
        _error = nullptr;
        _continuation = nullptr;
        _continuationState = nullptr;
    }

    // For a void core the stored bool only fills the optional, as std::optional<void> is not
    // allowed.
    template <class... U>
    bool TrySetResult(U&&... value) {
        return Finish(TaskStatus::Succeeded, nullptr, [&] {
            if constexpr (std::is_void_v<T>) {
                _value.emplace(true);
            } else {
                _value.emplace(std::forward<U>(value)...);
            }
        });
    }
    // The error must not be null, because it is rethrown here to learn its type. Cancellation and
    // its derived types give Canceled, anything else Faulted.
    bool TrySetException(std::exception_ptr error) {
        bool canceled = false;
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            canceled = true;
        } catch (...) {
        }
        return Finish(canceled ? TaskStatus::Canceled : TaskStatus::Faulted, std::move(error), [] {});
    }
    bool TrySetCanceled() {
        return Finish(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()), [] {});
    }

    TaskStatus GetStatus(std::uint16_t token) const {
        std::lock_guard lock(_mutex);
        Check(token);
        return _status;
    }
    TaskStatus UnsafeGetStatus() const {
        std::lock_guard lock(_mutex);
        return _status;
    }

    // Checking the status and storing the continuation under one lock leaves no gap in which a
    // completion could be missed. If the result is already there, the call is made after the
    // block, with the lock released.
    void OnCompleted(void (*continuation)(void*), void* state, std::uint16_t token) {
        {
            std::lock_guard lock(_mutex);
            Check(token);
            if (_continuation != nullptr) {
                throw InvalidOperationException(
                    "A continuation is already registered for this use of the source.");
            }
            if (_status == TaskStatus::Pending) {
                _continuation = continuation;
                _continuationState = state;
                return;
            }
        }
        continuation(state);
    }

    std::conditional_t<std::is_void_v<T>, void, T> GetResult(std::uint16_t token) {
        std::unique_lock lock(_mutex);
        Check(token);
        if (_status == TaskStatus::Pending) {
            throw InvalidOperationException("Not yet completed.");
        }
        if (_error) {
            std::rethrow_exception(_error);
        }
        if constexpr (!std::is_void_v<T>) {
            // The value is moved out, so it should be read once per use.
            return std::move(*_value);
        }
    }

private:
    void Check(std::uint16_t token) const {
        if (token != _version) {
            throw InvalidOperationException("The token belongs to an earlier use of the completion source.");
        }
    }
    template <class Store>
    bool Finish(TaskStatus status, std::exception_ptr error, Store&& store) {
        void (*continuation)(void*) = nullptr;
        void* state = nullptr;
        {
            std::lock_guard lock(_mutex);
            if (_status != TaskStatus::Pending) {
                return false;
            }
            // The outcome is stored before the status changes. If constructing the value throws,
            // the core stays Pending and can still be completed.
            store();
            _error = std::move(error);
            _status = status;
            // Taking the continuation out under the lock ensures it is called at most once.
            continuation = std::exchange(_continuation, nullptr);
            state = std::exchange(_continuationState, nullptr);
        }
        // Only locals are used from here on, since the continuation may reset the core for its
        // next use.
        if (continuation != nullptr) {
            continuation(state);
        }
        return true;
    }

    mutable std::mutex _mutex;
    std::uint16_t _version = 0;
    TaskStatus _status = TaskStatus::Pending;
    std::optional<Stored> _value;
    std::exception_ptr _error;
    void (*_continuation)(void*) = nullptr;
    void* _continuationState = nullptr;
};

}  // namespace engine
