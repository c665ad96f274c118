/*
 * Runs posted tasks one at a time on a thread the constructor starts. Posting adds to the queue
 * under the mutex and wakes the loop, which picks the earliest due task and runs it unlocked. The
 * same condition variable wakes the loop and WaitIdle() callers, hence notify_all and the re-check
 * after each wake.
 */
#include "engine/platform/java/Looper.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Thread.h"

namespace engine {

Looper::Looper(std::string name, std::function<void()> onStart, std::function<void()> onStop)
    : _name(std::move(name)) {
    std::mutex startMutex;
    std::condition_variable started;
    bool ready = false;
    _thread = std::thread([&, onStart = std::move(onStart), onStop = std::move(onStop)] {
        Thread::SetCurrentName(_name);
        if (onStart) {
            onStart();
        }
        {
            // Notified under the lock: the constructor's locals die as soon as it wakes.
            std::lock_guard lock(startMutex);
            // Set after onStart, so IsCurrent() is still false inside it.
            _threadId = std::this_thread::get_id();
            _managedThreadId = Thread::CurrentManagedThreadId();
            ready = true;
            started.notify_one();
        }
        Run();
        if (onStop) {
            onStop();
        }
    });
    std::unique_lock lock(startMutex);
    // Waiting here means onStart has finished and both thread ids are set before anyone can use
    // the looper, so they are read later without a lock.
    started.wait(lock, [&] { return ready; });
}

Looper::~Looper() {
    Stop();
}

void Looper::Post(std::function<void()> task) {
    PostDelayed(std::move(task), std::chrono::milliseconds(0));
}

void Looper::PostDelayed(std::function<void()> task, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        // The order number breaks ties between equal due times. A task posted with 50 ms and then
        // one with 0 ms run in reverse order of posting.
        _tasks.push_back({Clock::now() + delay, _nextOrder++, std::move(task)});
    }
    _changed.notify_all();
}

bool Looper::WaitIdle(std::chrono::milliseconds timeout) {
    if (IsCurrent()) {
        return false;  // the loop's own thread cannot wait for itself
    }
    std::unique_lock lock(_mutex);
    // _running is needed because a task leaves the queue before it runs. Stopping also ends the
    // wait with true.
    return _changed.wait_for(lock, timeout, [this] { return _stopping || (_tasks.empty() && !_running); });
}

void Looper::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _tasks.clear();
    }
    _changed.notify_all();
    if (_thread.joinable()) {
        // A thread cannot join itself, so a Stop() made from a task detaches instead.
        if (IsCurrent()) {
            _thread.detach();
        } else {
            _thread.join();
        }
    }
}

void Looper::Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_tasks.empty()) {
            _changed.wait(lock);
            continue;
        }
        auto next = std::min_element(_tasks.begin(), _tasks.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > Clock::now()) {
            // A copy: posts made while waiting may move the queue's storage.
            const auto due = next->due;
            // Wakes early for a new post or a stop; the search then starts over, since an earlier
            // task may have arrived.
            _changed.wait_until(lock, due);
            continue;
        }
        // Taken out of the queue before unlocking, because the task may post and so move the
        // queue's storage.
        auto body = std::move(next->body);
        _tasks.erase(next);
        _running = true;
        lock.unlock();
        try {
            body();
        } catch (const std::exception& error) {
            Log::Exception(error, "[Looper] " + _name);
        } catch (...) {
            Log::Exception(std::current_exception(), "[Looper] " + _name);
        }
        // Destroys the task's captures while unlocked, so a destructor that posts here does not
        // deadlock, and before WaitIdle() can report idle.
        body = nullptr;
        lock.lock();
        _running = false;
        _changed.notify_all();
    }
}

}  // namespace engine
