#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace Modules::Cairnet::Pipeline {

enum class PipelineStatus {
    None = 0,
    WaitingToRun = 1,
    Running = 2,
    Succeeded = 3,
    Failed = 4,
    Canceled = 5
};
// The result of one task; None when it was skipped.
enum class PipelineTaskStatus { None = 0, Succeeded = 1, Failed = 2, Canceled = 3 };
// When a task may run.
enum class PipelineTaskRunCase : std::uint32_t {
    None = 0,
    OnSuccess = 1,
    OnFailure = 2,
    OnCancel = 4,
    Always = 7
};

constexpr bool HasFlag(PipelineTaskRunCase value, PipelineTaskRunCase flag) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(flag)) != 0;
}

class IPipelineContext {
public:
    virtual ~IPipelineContext() = default;
};

class NullPipelineContext final : public IPipelineContext {};

class IPipeline {
public:
    virtual ~IPipeline() = default;
    virtual PipelineStatus Status() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsCancellationRequested() const = 0;
    virtual bool HasFailedTasks() const = 0;
    virtual void RegisterException(std::exception_ptr exception) = 0;
    virtual void Cancel() = 0;
};

// The typed form: a pipeline over a context of type T.
template <class T>
class IPipelineOf : public virtual IPipeline {
public:
    virtual T& Context() = 0;
};

class IExecutablePipeline {
public:
    virtual ~IExecutablePipeline() = default;
    virtual engine::Task<PipelineStatus> ExecuteAsync() = 0;
};

// A task of the application, keeping its own status.
template <class TPipeline, class TContext>
class IPipelineTaskFor {
public:
    virtual ~IPipelineTaskFor() = default;
    virtual PipelineTaskRunCase RunCase() const = 0;
    virtual PipelineTaskStatus Status() const = 0;
    virtual void Prepare(TPipeline& pipeline) = 0;
    virtual engine::Task<PipelineTaskStatus> ExecuteAsync(TPipeline& pipeline, TContext& context) = 0;
};

template <class TContext>
using IPipelineTask = IPipelineTaskFor<IPipelineOf<TContext>, TContext>;

// Status, cancellation and failures of a pipeline. `Cancel` may come from any thread (an atomic
// flag the pipeline reads before each task).
class PipelineBase : public virtual IPipeline, public IExecutablePipeline {
public:
    PipelineStatus Status() const override { return status.load(); }
    bool IsCompleted() const override {
        const PipelineStatus current = Status();
        return current == PipelineStatus::Succeeded || current == PipelineStatus::Failed ||
               current == PipelineStatus::Canceled;
    }
    bool IsCancellationRequested() const override { return cancellationRequested.load(); }
    bool HasFailedTasks() const override { return hasFailedTasks; }
    void RegisterException(std::exception_ptr exception) override {
        std::lock_guard lock(exceptionsMutex);
        exceptions.push_back(std::move(exception));
    }
    void Cancel() override { cancellationRequested.store(true); }

    // A new aggregate over the registered exceptions, in registration order.
    engine::AggregateException Exceptions() const {
        std::lock_guard lock(exceptionsMutex);
        return engine::AggregateException(exceptions);
    }
    // None becomes WaitingToRun (true); any other status stays (false).
    bool TrySetWaitingToRun() {
        PipelineStatus expected = PipelineStatus::None;
        return status.compare_exchange_strong(expected, PipelineStatus::WaitingToRun);
    }

protected:
    std::atomic<PipelineStatus> status{PipelineStatus::None};
    bool hasFailedTasks = false;

private:
    std::atomic<bool> cancellationRequested{false};
    mutable std::mutex exceptionsMutex;
    std::vector<std::exception_ptr> exceptions;
};

class PipelineUtilities {
public:
    // Runs one task under the skip rule: after a failure only tasks that allow failure run, after a
    // cancellation only those that allow cancellation (OnSuccess is never consulted). A task that
    // throws or faults is logged, registered on the pipeline and counts as Failed.
    template <class T>
    static engine::Task<PipelineTaskStatus> ExecuteTaskAsync(IPipelineOf<T>& pipeline, IPipelineTask<T>& task,
                                                             T& context) {
        const PipelineTaskRunCase runCase = task.RunCase();
        if ((pipeline.HasFailedTasks() && !HasFlag(runCase, PipelineTaskRunCase::OnFailure)) ||
            (pipeline.IsCancellationRequested() && !HasFlag(runCase, PipelineTaskRunCase::OnCancel))) {
            co_return PipelineTaskStatus::None;
        }
        std::exception_ptr error;
        try {
            co_return co_await task.ExecuteAsync(pipeline, context);
        } catch (...) {
            error = std::current_exception();
        }
        engine::Log::Exception(error, "Pipeline");
        pipeline.RegisterException(error);
        co_return PipelineTaskStatus::Failed;
    }
};

// Tasks run one after another over a shared context. A pipeline runs once; its tasks are taken off
// its queue as they run.
template <class T>
class Pipeline final : public PipelineBase, public IPipelineOf<T> {
public:
    using TaskPtr = std::shared_ptr<IPipelineTask<T>>;
    using Queue = std::deque<TaskPtr>;

    // Copies the tasks in order.
    Pipeline(std::shared_ptr<T> pipelineContext, const std::vector<TaskPtr>& tasks)
        : context(std::move(pipelineContext)),
          tasksQueue(std::make_shared<Queue>(tasks.begin(), tasks.end())) {}
    // Takes the queue itself: tasks added to it later still run when they arrive in time.
    Pipeline(std::shared_ptr<T> pipelineContext, std::shared_ptr<Queue> queue)
        : context(std::move(pipelineContext)), tasksQueue(std::move(queue)) {}

    T& Context() override { return *context; }

    // Faults with "The pipeline is already awaiting execution." once it has started. A task's
    // Prepare that throws is registered and ends the pipeline Failed (the task faults with it).
    engine::Task<PipelineStatus> ExecuteAsync() override {
        const PipelineStatus current = Status();
        if (current != PipelineStatus::None && current != PipelineStatus::WaitingToRun) {
            throw engine::InvalidOperationException("The pipeline is already awaiting execution.");
        }
        status.store(PipelineStatus::Running);
        try {
            for (const auto& task : *tasksQueue) {
                task->Prepare(*this);
            }
        } catch (...) {
            RegisterException(std::current_exception());
            status.store(PipelineStatus::Failed);
            throw;
        }
        while (!tasksQueue->empty()) {
            const TaskPtr task = tasksQueue->front();
            tasksQueue->pop_front();
            const PipelineTaskStatus result =
                co_await PipelineUtilities::ExecuteTaskAsync<T>(*this, *task, *context);
            if (result == PipelineTaskStatus::Failed) {
                hasFailedTasks = true;
            }
        }
        const PipelineStatus final = IsCancellationRequested() ? PipelineStatus::Canceled
                                     : HasFailedTasks()        ? PipelineStatus::Failed
                                                               : PipelineStatus::Succeeded;
        status.store(final);
        co_return final;
    }

private:
    std::shared_ptr<T> context;
    std::shared_ptr<Queue> tasksQueue;
};

}  // namespace Modules::Cairnet::Pipeline
