#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureTask.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace ZuvekCommon::Threads {

// Runs work off the main thread and hands back a future for each piece of work. The returned task's
// listeners run on the executor's thread; work that must continue on the main thread hands itself back
// (Sync, a loop-bound future). After Shutdown every Execute raises engine::Exception.
class IExecutor {
public:
    using IFuture = Basement::ZuvekFramework::Futures::IFuture;
    using IFuturePtr = Basement::ZuvekFramework::Futures::IFuturePtr;

    virtual ~IExecutor() = default;

    virtual int taskCount() const = 0;
    virtual void Shutdown() = 0;
    virtual void Join() = 0;

    // An action, or a function whose value the task keeps in result() (a FutureTask<T>).
    template <class F>
    requires std::invocable<F&> IFuturePtr Execute(F&& work) {
        using R = std::invoke_result_t<F&>;
        auto task = std::make_shared<Basement::ZuvekFramework::Futures::FutureTask<R>>(std::forward<F>(work));
        Enqueue(task, kTaskShutdownMessage);
        return task;
    }

    // The future itself is queued and run on the executor's thread; returned as given.
    template <class TFuture>
    requires std::derived_from<TFuture, IFuture> std::shared_ptr<TFuture> Execute(
        std::shared_ptr<TFuture> future) {
        Enqueue(future, kFutureShutdownMessage);
        return future;
    }

    // Queues a future to be run; raises engine::Exception(shutdownMessage) once shut down.
    virtual void Enqueue(IFuturePtr future, std::string_view shutdownMessage) = 0;

protected:
    static constexpr std::string_view kTaskShutdownMessage = "executor Shutdown";
    static constexpr std::string_view kFutureShutdownMessage = "executor was shutdown";
};

}  // namespace ZuvekCommon::Threads
