/*
 * Collects cleanup callbacks from across the program and runs them stage by stage on request. An
 * Entry registers its callback on construction, and Forget walks the fixed stage order. Entries
 * stay registered, so Forget can run repeatedly.
 */
#include "game/Scripts/Basement/State/GameState.h"

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace Basement {

namespace {

struct Registered {
    GameState::Stage stage;
    std::function<void()> forget;
};

struct Registry {
    std::mutex mutex;
    std::vector<Registered> entries;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// This order is the order of forgetting; an entry with a stage absent here would not run.
constexpr GameState::Stage Stages[] = {GameState::Stage::Application, GameState::Stage::Services,
                                       GameState::Stage::Timers, GameState::Stage::Bus,
                                       GameState::Stage::Loops};

}  // namespace

GameState::Entry::Entry(Stage stage, std::function<void()> forget) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.entries.push_back({stage, std::move(forget)});
}

void GameState::Forget() {
    Registry& registry = TheRegistry();
    for (const Stage stage : Stages) {
        // By index and with a copy of each forgetting: a forgetting may register another entry.
        for (std::size_t i = 0;; ++i) {
            std::function<void()> forget;
            {
                // The lock is released before the callback runs, so a callback can register an
                // entry without deadlock. One added for an earlier stage waits for the next
                // Forget.
                std::lock_guard lock(registry.mutex);
                if (i >= registry.entries.size()) {
                    break;
                }
                if (registry.entries[i].stage != stage) {
                    continue;
                }
                forget = registry.entries[i].forget;
            }
            forget();
        }
    }
}

int GameState::Count() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return static_cast<int>(registry.entries.size());
}

}  // namespace Basement
