#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "engine/base/Log.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/ThreadSafeFuture.h"

namespace Basement::ZuvekFramework::Futures {

// A thread-safe future that runs one function on the thread that runs it and is done when the function
// returns; FutureTask<T> keeps the value in `result`. A function that throws is logged and the error
// goes on to the caller of Run; the task then stays unfinished (it can still be cancelled). The unit of
// work of the executors. FutureTask<> (T = void) runs an action.
template <class T = void>
class FutureTask final : public ThreadSafeFuture {
public:
    explicit FutureTask(std::function<T()> func) : _func(std::move(func)) {}

    // Read it once the task is done.
    const T& result() const { return _result; }

protected:
    void OnRun() override {
        try {
            _result = _func();
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "FutureTask");
            throw;
        }
        Complete(false);
    }
    void OnComplete() override {}

private:
    T _result{};
    std::function<T()> _func;
};

template <>
class FutureTask<void> final : public ThreadSafeFuture {
public:
    explicit FutureTask(std::function<void()> action) : _action(std::move(action)) {}

protected:
    void OnRun() override {
        try {
            if (_action) {
                _action();
            }
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "FutureTask");
            throw;
        }
        Complete(false);
    }
    void OnComplete() override {}

private:
    std::function<void()> _action;
};

}  // namespace Basement::ZuvekFramework::Futures
