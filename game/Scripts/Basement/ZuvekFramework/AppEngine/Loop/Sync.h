#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/base/Delegate.h"

namespace Basement::ZuvekFramework::AppEngine {

// Hands an action from any thread to an engine loop: it runs on the main thread at the start of that
// loop's next pass, before any member of the loop. Loop ids 0 to 63.
class Sync {
public:
    using Action = engine::Delegate<void()>;
    static constexpr int MAX = 64;

    // Any thread. Ids outside 0..63 raise IndexOutOfRangeException.
    static void Add(Action action, int loopType);
    // Called by the loop pass only. Every action of the batch runs; a failure is logged, not thrown.
    static void Process(int loopType);

    // Drops everything queued, for tests.
    static void Reset();

private:
    struct Queues {
        std::mutex syncRoot;
        std::array<std::vector<Action>, MAX> calls;
        std::array<std::atomic<int>, MAX> callsCount{};
    };
    static Queues& State();
    static std::size_t Slot(int loopType);
};

}  // namespace Basement::ZuvekFramework::AppEngine
