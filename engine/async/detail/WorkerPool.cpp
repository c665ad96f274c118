/*
 * Runs submitted functions on a few background threads that share one queue. Enqueue adds the
 * work, starts at most one more thread and wakes one waiter; each worker takes the front item and
 * runs it outside the lock. Work therefore starts in submission order but can finish in another.
 */
#include "engine/async/detail/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Thread.h"

namespace engine::detail {

namespace {

struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    std::vector<std::unique_ptr<Thread>> threads;
};

// Leaked on purpose: detached background workers may still wait on it while the process exits.
Pool& Workers() {
    static Pool* pool = new Pool();
    return *pool;
}

void WorkerLoop() {
    Pool& pool = Workers();
    for (;;) {
        // Scoped to one round, so whatever the work captured is released before the next wait.
        std::function<void()> work;
        {
            std::unique_lock lock(pool.mutex);
            // The condition also covers false wake-ups and work queued before this thread began to
            // wait.
            pool.wake.wait(lock, [&] { return !pool.queue.empty(); });
            work = std::move(pool.queue.front());
            pool.queue.pop_front();
        }
        // An exception must not leave the loop, or the pool would lose this worker.
        try {
            work();
        } catch (...) {
            Log::Exception(std::current_exception(), "WorkerPool");
        }
    }
}

}  // namespace

void WorkerPool::Enqueue(std::function<void()> work) {
    Pool& pool = Workers();
    {
        std::lock_guard lock(pool.mutex);
        pool.queue.push_back(std::move(work));
        // A reported count of 0 or 1 gives 2 threads, 3 gives 3 and 16 gives 4.
        const std::size_t wanted = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4);
        // The first submissions start the threads, up to the cap.
        if (pool.threads.size() < wanted) {
            auto thread =
                std::make_unique<Thread>(WorkerLoop, "Task worker " + std::to_string(pool.threads.size()));
            thread->SetIsBackground(true);
            thread->Start();
            pool.threads.push_back(std::move(thread));
        }
    }
    pool.wake.notify_one();
}

}  // namespace engine::detail
