#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The registry of completion-source pools: each pool reports how many idle sources it holds, for
// diagnostics and leak checks.
class TaskPools {
public:
    // Returns an id for Unregister.
    static int RegisterSizeGetter(std::string name, std::function<std::size_t()> getter);
    static void Unregister(int id);
    // (name, idle sources) of every registered pool, in registration order.
    static std::vector<std::pair<std::string, std::size_t>> Sizes();
};

// An intrusive stack of idle completion sources of one type (T has a `T* nextNode` field), so that
// taking and returning a source allocates nothing. Safe from any thread. The pool does not own the
// sources: whoever destroys a pool deletes what it still holds.
template <class T>
class TaskPool {
public:
    explicit TaskPool(std::string name)
        : _registration(TaskPools::RegisterSizeGetter(std::move(name), [this] { return Size(); })) {}
    ~TaskPool() { TaskPools::Unregister(_registration); }
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // An idle source, or false when the pool is empty.
    bool TryPop(T*& source) {
        std::lock_guard lock(_mutex);
        if (_head == nullptr) {
            return false;
        }
        source = _head;
        _head = source->nextNode;
        source->nextNode = nullptr;
        --_size;
        return true;
    }
    void Push(T* source) {
        std::lock_guard lock(_mutex);
        source->nextNode = _head;
        _head = source;
        ++_size;
    }
    std::size_t Size() const {
        std::lock_guard lock(_mutex);
        return _size;
    }

private:
    mutable std::mutex _mutex;
    T* _head = nullptr;
    std::size_t _size = 0;
    int _registration;
};

}  // namespace engine
