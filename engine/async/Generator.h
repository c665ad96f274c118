#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"

namespace engine {

// A lazy sequence written as a coroutine (`Generator<IFuture*> Steps() { co_yield a; co_yield b; }`),
// advanced one value at a time by MoveNext. Nothing runs until the first MoveNext. MoveNext may be
// called again from code that the consumer runs between two steps (a completion listener called
// synchronously, say): each such call just resumes the suspended coroutine one level deeper on the
// stack. A MoveNext from inside the body itself is refused with InvalidOperationException. An
// exception thrown by the body leaves through MoveNext and ends the sequence. Move-only;
// destroying it destroys the coroutine with its locals.
template <class T>
class Generator {
public:
    struct promise_type {
        std::add_pointer_t<T> current = nullptr;
        std::exception_ptr error;
        bool running = false;

        Generator get_return_object() noexcept {
            return Generator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(std::remove_reference_t<T>& value) noexcept {
            current = std::addressof(value);
            return {};
        }
        std::suspend_always yield_value(std::remove_reference_t<T>&& value) noexcept {
            current = std::addressof(value);
            return {};
        }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Generator() = default;
    Generator(Generator&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() { Reset(); }

    // Runs the body to its next value; false once it has returned (or was never made).
    bool MoveNext() {
        if (!_handle || _handle.done()) {
            return false;
        }
        promise_type& promise = _handle.promise();
        if (promise.running) {
            // Resuming a coroutine from inside itself is undefined; refuse it instead.
            throw InvalidOperationException("The generator is already running.");
        }
        promise.current = nullptr;
        promise.running = true;
        _handle.resume();
        promise.running = false;
        if (_handle.promise().error) {
            std::rethrow_exception(std::exchange(_handle.promise().error, nullptr));
        }
        return !_handle.done();
    }
    // The value of the last step; valid until the next MoveNext.
    T& Current() const { return *_handle.promise().current; }
    bool IsDone() const noexcept { return !_handle || _handle.done(); }

private:
    explicit Generator(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            std::exchange(_handle, nullptr).destroy();
        }
    }

    Handle _handle;
};

}  // namespace engine
