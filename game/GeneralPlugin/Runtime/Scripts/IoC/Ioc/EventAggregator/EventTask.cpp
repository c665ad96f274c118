/*
 * Makes finished tasks and joins many tasks into one. WhenAll polls its tasks first: if all are
 * done it settles the result on the calling thread, otherwise a detached worker waits for them.
 * Both paths end in Settle, so the outcome follows the same rules. Tasks passed in must be valid,
 * as an invalid future cannot be waited on.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventTask.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace Modules::General::Ioc {

namespace {

bool IsReady(const EventTask& task) {
    // A zero timeout only polls. A deferred future reports deferred rather than ready, so it
    // counts as still running.
    return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Waits for every task and settles `promise` with their combined outcome.
void Settle(const std::vector<EventTask>& tasks, std::promise<void>& promise, bool logFaults) {
    std::vector<std::exception_ptr> faults;
    for (const auto& task : tasks) {
        try {
            // Blocks until the task ends and rethrows its error. Catching per task means that one
            // fault does not stop the wait for the rest.
            task.get();
        } catch (...) {
            faults.push_back(std::current_exception());
            if (logFaults) {
                engine::Log::Exception(faults.back(), "EventAggregator");
            }
        }
    }
    // With three tasks and one fault, the caller gets that exception unchanged; with two faults,
    // an AggregateException holding both in task order.
    if (faults.empty()) {
        promise.set_value();
    } else if (faults.size() == 1) {
        promise.set_exception(faults.front());
    } else {
        promise.set_exception(std::make_exception_ptr(engine::AggregateException(std::move(faults))));
    }
}

}  // namespace

EventTask EventTasks::Completed() {
    std::promise<void> promise;
    promise.set_value();
    return promise.get_future().share();
}

EventTask EventTasks::FromException(std::exception_ptr error) {
    std::promise<void> promise;
    promise.set_exception(std::move(error));
    return promise.get_future().share();
}

EventTask EventTasks::WhenAll(std::vector<EventTask> tasks, bool logFaults) {
    // Stays true for an empty list, which therefore completes at once and without error.
    bool allReady = true;
    for (const auto& task : tasks) {
        allReady = allReady && IsReady(task);
    }
    if (allReady) {
        std::promise<void> promise;
        Settle(tasks, promise, logFaults);
        return promise.get_future().share();
    }
    // A handler still running: a worker waits for the rest, so the publisher is never blocked.
    auto promise = std::make_shared<std::promise<void>>();
    EventTask combined = promise->get_future().share();
    // The worker owns the tasks and shares the promise, so both outlive this call. A promise
    // destroyed unset would give waiters a broken_promise error.
    std::thread([tasks = std::move(tasks), promise, logFaults] {
        Settle(tasks, *promise, logFaults);
    }).detach();
    return combined;
}

}  // namespace Modules::General::Ioc
