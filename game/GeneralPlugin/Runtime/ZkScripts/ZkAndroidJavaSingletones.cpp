/*
 * Collects one reset function per class binding in a list under a mutex, and runs them all when
 * the game state is cleared.
 */
#include <mutex>
#include <vector>

#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace {

struct Resets {
    std::mutex mutex;
    std::vector<std::function<void()>> all;
};

Resets& AllResets() {
    static Resets resets;
    return resets;
}

}  // namespace

void ZkAndroidJavaSingletones::ResetAll() {
    // The resets run from a copy with the list unlocked, so one that reaches AddReset cannot
    // deadlock. The list itself stays filled, since a binding registers just once.
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(AllResets().mutex);
        copy = AllResets().all;
    }
    for (const auto& reset : copy) {
        reset();
    }
}

void ZkAndroidJavaSingletones::AddReset(std::function<void()> reset) {
    std::lock_guard lock(AllResets().mutex);
    AllResets().all.push_back(std::move(reset));
}

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &ZkAndroidJavaSingletones::ResetAll);

}  // namespace
