#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A thread with its message queue, like an Android looper: the fake Android side and the vendor
// SDK stand-ins call back into native code from here. Tasks run in the order they fall due; a task
// that throws is logged and the loop goes on. `onStart` and `onStop` run on the thread itself
// (the Android side registers it as a Java thread there). Post from any thread; destruction
// finishes the running task and drops the rest.
class Looper {
public:
    using Clock = std::chrono::steady_clock;

    explicit Looper(std::string name, std::function<void()> onStart = {}, std::function<void()> onStop = {});
    ~Looper();
    Looper(const Looper&) = delete;
    Looper& operator=(const Looper&) = delete;

    void Post(std::function<void()> task);
    void PostDelayed(std::function<void()> task, std::chrono::milliseconds delay);
    // Blocks until no task is queued or running (delayed ones included); false on time-out.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::thread::id ThreadId() const noexcept { return _threadId; }
    bool IsCurrent() const noexcept { return std::this_thread::get_id() == _threadId; }
    // Our managed id of the looper thread (engine::Thread numbering).
    int ManagedThreadId() const noexcept { return _managedThreadId; }
    const std::string& Name() const noexcept { return _name; }

    // Ends the loop; later posts are dropped. Called by the destructor.
    void Stop();

private:
    struct Task {
        Clock::time_point due;
        unsigned long long order;
        std::function<void()> body;
    };

    void Run();

    std::string _name;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Task> _tasks;
    unsigned long long _nextOrder = 0;
    bool _running = false;
    bool _stopping = false;
    std::thread::id _threadId;
    int _managedThreadId = 0;
    std::thread _thread;
};

}  // namespace engine
