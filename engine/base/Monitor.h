#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace engine {

// A re-entrant lock: the holder may enter again and must exit as often as it entered. Usable with
// std::lock_guard / std::unique_lock (lock, unlock, try_lock) or through Enter/Exit.
class Monitor {
public:
    void Enter() {
        _mutex.lock();
        OnEntered();
    }
    bool TryEnter() {
        if (!_mutex.try_lock()) {
            return false;
        }
        OnEntered();
        return true;
    }
    void Exit() {
        if (--_depth == 0) {
            _owner.store(std::thread::id(), std::memory_order_relaxed);
        }
        _mutex.unlock();
    }
    // Whether the calling thread holds the lock.
    bool IsEntered() const { return _owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

    void lock() { Enter(); }
    bool try_lock() { return TryEnter(); }
    void unlock() { Exit(); }

private:
    void OnEntered() {
        _owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        ++_depth;
    }

    std::recursive_mutex _mutex;
    std::atomic<std::thread::id> _owner{};
    int _depth = 0;
};

}  // namespace engine
