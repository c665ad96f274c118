#pragma once

#include "engine/base/Event.h"

namespace engine {

// An engine operation that finishes on a later frame (an asynchronous resource load). Completion
// happens on the main thread: IsDone turns true and Completed is raised in the same call.
// Completed handlers added after completion are not called; check IsDone first.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _done; }
    // 0 until done, then 1.
    float Progress() const { return _done ? 1.0f : 0.0f; }

    Event<> Completed;

protected:
    // Marks the operation done and raises Completed; called once by the owner.
    void Complete();

private:
    bool _done = false;
};

}  // namespace engine
