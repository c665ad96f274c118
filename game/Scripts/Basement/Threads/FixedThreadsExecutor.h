#pragma once

#include <memory>
#include <vector>

#include "engine/base/Thread.h"
#include "game/Scripts/Basement/Threads/SingleThreadExecutor.h"

namespace ZuvekCommon::Threads {

// Spreads work over a fixed number of single-thread executors: the first idle one, else the one with the
// fewest tasks (lowest index on ties). With no members every Execute raises an out-of-range error.
class FixedThreadsExecutor final : public IExecutor {
public:
    FixedThreadsExecutor(int threadsCount, engine::ThreadPriority priority = engine::ThreadPriority::Normal);

    int taskCount() const override;
    void Shutdown() override;
    void Join() override;
    void Enqueue(IFuturePtr future, std::string_view shutdownMessage) override;

    IExecutor& member(int index) { return *threads.at(static_cast<std::size_t>(index)); }

    // Index of the member the next piece of work goes to.
    int GetThread() const;

private:
    std::vector<std::unique_ptr<IExecutor>> threads;
};

}  // namespace ZuvekCommon::Threads
