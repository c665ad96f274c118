#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace Basement::ZuvekFramework::Futures::Coroutine {

// A resumable sequence written with co_yield: the body runs lazily, one step per MoveNext, up to its
// next co_yield (or its end). The generator futures drive their scripts with it; g++ 12 has no
// std::generator. An exception thrown by the body leaves the MoveNext that ran it, and the sequence is
// over afterwards. Not copyable; moving hands over the coroutine frame, which dies with its owner.
template <class T>
class Generator {
public:
    struct promise_type {
        T current{};
        std::exception_ptr error;

        Generator get_return_object() {
            return Generator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T value) {
            current = std::move(value);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Generator() = default;
    Generator(Generator&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() { Destroy(); }

    // Runs the body to its next yield; false once it has returned (or thrown, after rethrowing).
    bool MoveNext() {
        if (!_handle || _handle.done()) {
            return false;
        }
        _handle.resume();
        if (auto error = std::exchange(_handle.promise().error, nullptr)) {
            std::rethrow_exception(error);
        }
        return !_handle.done();
    }

    // The element yielded by the last successful MoveNext.
    T& Current() { return _handle.promise().current; }

    bool IsValid() const { return static_cast<bool>(_handle); }

private:
    explicit Generator(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

    void Destroy() {
        if (_handle) {
            std::exchange(_handle, {}).destroy();
        }
    }

    std::coroutine_handle<promise_type> _handle;
};

}  // namespace Basement::ZuvekFramework::Futures::Coroutine
