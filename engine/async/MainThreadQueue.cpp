/*
 * Holds posted calls in one vector guarded by a mutex. Drain swaps the whole vector out under the
 * lock and runs the batch unlocked, so a call may Post again without deadlock; the new call lands
 * in `pending` for a later drain.
 */
#include "engine/async/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "engine/async/detail/AsyncRuntime.h"
#include "engine/scene/GuardedCall.h"

namespace engine {

namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

QueueState& Queue() {
    static QueueState* state =
        new QueueState();  // outlives static destruction (worker threads may post late)
    return *state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> call) {
    if (!call) {
        return;
    }
    QueueState& q = Queue();
    std::lock_guard lock(q.mutex);
    q.pending.push_back(std::move(call));
}

std::size_t MainThreadQueue::PendingCount() {
    QueueState& q = Queue();
    std::lock_guard lock(q.mutex);
    return q.pending.size();
}

void MainThreadQueue::Drain() {
    QueueState& q = Queue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        if (q.pending.empty()) {
            return;
        }
        batch.swap(q.pending);
    }
    for (auto& call : batch) {
        GuardedCall::Invoke("MainThreadQueue", call);
    }
    // Captured objects are destroyed here, before the lock is retaken, as their destructors may
    // post.
    batch.clear();
    std::lock_guard lock(q.mutex);
    // Swapping when calls have arrived meanwhile would move them into `batch` and lose them on
    // return.
    if (q.pending.empty()) {
        q.pending.swap(batch);  // keep the capacity for the next frame
    }
}

void MainThreadQueue::Clear() {
    QueueState& q = Queue();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.pending);
    }
}

}  // namespace engine
