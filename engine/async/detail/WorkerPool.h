#pragma once

#include <functional>

namespace engine::detail {

// A few background threads that run queued work in order of submission; what Tasks::Run and
// SwitchToThreadPool hand off. Threads start on first use and live for the process.
class WorkerPool {
public:
    static void Enqueue(std::function<void()> work);
};

}  // namespace engine::detail
