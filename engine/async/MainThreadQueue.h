#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// The one queue through which any thread hands work to the main thread. Posted calls run in the
// order posted, at a fixed point of the frame (after the routines and tasks that were due), never
// inside the call that posted them: a call posted while the queue is being drained runs at the
// next frame. An exception from a call is logged and the next call still runs.
class MainThreadQueue {
public:
    // Any thread.
    static void Post(std::function<void()> call);
    static std::size_t PendingCount();

    // Runs the calls posted before this drain began. Called by the frame driver's hook; tests may
    // call it to flush the queue between frames.
    static void Drain();
    // Drops every pending call (tests).
    static void Clear();
};

}  // namespace engine
