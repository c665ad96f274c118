#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

// A wake-up flag that stays set until reset: every waiter passes while it is set.
class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initialState = false) : _set(initialState) {}

    void Set() {
        {
            std::lock_guard lock(_mutex);
            _set = true;
        }
        _changed.notify_all();
    }
    void Reset() {
        std::lock_guard lock(_mutex);
        _set = false;
    }
    bool IsSet() const {
        std::lock_guard lock(_mutex);
        return _set;
    }
    void WaitOne() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _set; });
    }
    // False when the time ran out before the event was set.
    bool WaitOne(std::chrono::milliseconds timeout) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, timeout, [this] { return _set; });
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _set;
};

}  // namespace engine
