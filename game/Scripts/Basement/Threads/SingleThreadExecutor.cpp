#include "game/Scripts/Basement/Threads/SingleThreadExecutor.h"

#include <exception>
#include <string>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace ZuvekCommon::Threads {

SingleThreadExecutor::SingleThreadExecutor(engine::ThreadPriority priority) {
    _thread = std::make_unique<engine::Thread>([this] { Work(); });
    _thread->SetPriority(priority);
    _thread->SetIsBackground(true);
    _thread->Start();
    while (!_started.load()) {
        std::this_thread::yield();
    }
}

// The worker reads this object, so it must have ended before the object goes.
SingleThreadExecutor::~SingleThreadExecutor() {
    Shutdown();
    Join();
}

void SingleThreadExecutor::Enqueue(IFuturePtr future, std::string_view shutdownMessage) {
    // The flag is tested under the lock the worker drains with, so work accepted here is always run:
    // a save handed over while the executor shuts down is not lost.
    std::lock_guard lock(_syncRoot);
    if (_shutdown.load()) {
        throw engine::Exception(std::string(shutdownMessage));
    }
    _taskCount.fetch_add(1);
    _tasks.push_back(std::move(future));
    _manualResetEvent.Set();
}

void SingleThreadExecutor::Shutdown() {
    std::lock_guard lock(_syncRoot);
    _shutdown.store(true);
    _manualResetEvent.Set();
}

void SingleThreadExecutor::Join() {
    if (_thread) {
        _thread->Join();
    }
}

void SingleThreadExecutor::Work() {
    engine::Thread::SetCurrentName("Single thread executor " +
                                   std::to_string(engine::Thread::CurrentManagedThreadId()));
    _started.store(true);
    while (true) {
        {
            std::lock_guard lock(_syncRoot);
            if (_tasks.empty()) {
                if (_shutdown.load()) {
                    return;
                }
                _manualResetEvent.Reset();
            }
        }
        _manualResetEvent.WaitOne();
        while (true) {
            IFuturePtr future;
            {
                std::lock_guard lock(_syncRoot);
                if (_tasks.empty()) {
                    break;
                }
                future = std::move(_tasks.front());
                _tasks.pop_front();
            }
            // An error escaping a thread would end the process (and with it the saving of the player
            // file): the task has logged it already, the worker notes it and goes on.
            try {
                future->Run();
            } catch (...) {
                engine::Log::Exception(std::current_exception(), "SingleThreadExecutor");
            }
            _taskCount.fetch_sub(1);
        }
    }
}

}  // namespace ZuvekCommon::Threads
