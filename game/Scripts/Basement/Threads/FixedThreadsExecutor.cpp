/*
 * Hands each future to one member of a fixed set of executors, picked by GetThread from their task
 * counts at that moment. A member's count includes the task it is running, so a busy worker with
 * an empty queue is not taken for idle.
 */
#include "game/Scripts/Basement/Threads/FixedThreadsExecutor.h"

#include "engine/base/Exceptions.h"

namespace ZuvekCommon::Threads {

FixedThreadsExecutor::FixedThreadsExecutor(int threadsCount, engine::ThreadPriority priority) {
    // A zero or negative count makes no members.
    for (int i = 0; i < threadsCount; ++i) {
        threads.push_back(std::make_unique<SingleThreadExecutor>(priority));
    }
}

int FixedThreadsExecutor::taskCount() const {
    int total = 0;
    for (const auto& member : threads) {
        total += member->taskCount();
    }
    return total;
}

void FixedThreadsExecutor::Shutdown() {
    for (const auto& member : threads) {
        member->Shutdown();
    }
}

// Call Shutdown first: a member's worker ends only after its own shutdown, so joining earlier
// would wait on the first member without end.
void FixedThreadsExecutor::Join() {
    for (const auto& member : threads) {
        member->Join();
    }
}

int FixedThreadsExecutor::GetThread() const {
    if (threads.empty()) {
        throw engine::ArgumentOutOfRangeException(
            "index",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    int best = 0;
    int fewest = threads[0]->taskCount();
    if (fewest == 0) {
        return 0;
    }
    // Counts of 3, 1, 2 give index 1; counts of 3, 0, 2 return 1 without reading the last.
    for (int i = 1; i < static_cast<int>(threads.size()); ++i) {
        const int count = threads[static_cast<std::size_t>(i)]->taskCount();
        if (count == 0) {
            return i;
        }
        if (count < fewest) {
            fewest = count;
            best = i;
        }
    }
    return best;
}

void FixedThreadsExecutor::Enqueue(IFuturePtr future, std::string_view shutdownMessage) {
    threads[static_cast<std::size_t>(GetThread())]->Enqueue(std::move(future), shutdownMessage);
}

}  // namespace ZuvekCommon::Threads
