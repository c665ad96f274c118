#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "engine/base/ManualResetEvent.h"
#include "engine/base/Thread.h"
#include "game/Scripts/Basement/Threads/IExecutor.h"

namespace ZuvekCommon::Threads {

// One background thread running queued futures first in, first out. Shutdown stops new work and lets
// the worker drain what is queued before it ends; Join waits for that. A task that throws is logged and
// the worker goes on with the next one. Destroying the executor shuts it down and joins it.
class SingleThreadExecutor final : public IExecutor {
public:
    explicit SingleThreadExecutor(engine::ThreadPriority priority = engine::ThreadPriority::Normal);
    ~SingleThreadExecutor() override;
    SingleThreadExecutor(const SingleThreadExecutor&) = delete;
    SingleThreadExecutor& operator=(const SingleThreadExecutor&) = delete;

    int taskCount() const override { return _taskCount.load(); }
    void Shutdown() override;
    void Join() override;
    void Enqueue(IFuturePtr future, std::string_view shutdownMessage) override;

    // Our id of the worker thread; its full name is "Single thread executor <id>".
    int threadId() const { return _thread->ManagedThreadId(); }

private:
    void Work();

    std::deque<IFuturePtr> _tasks;
    engine::ManualResetEvent _manualResetEvent{false};
    std::mutex _syncRoot;
    std::atomic<bool> _shutdown{false};
    std::atomic<int> _taskCount{0};
    std::atomic<bool> _started{false};
    std::unique_ptr<engine::Thread> _thread;
};

}  // namespace ZuvekCommon::Threads
