#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Basement::ZuvekFramework::AppEngine {

Sync::Queues& Sync::State() {
    static Queues queues;
    return queues;
}

std::size_t Sync::Slot(int loopType) {
    if (loopType < 0 || loopType >= MAX) {
        throw engine::IndexOutOfRangeException();
    }
    return static_cast<std::size_t>(loopType);
}

void Sync::Add(Action action, int loopType) {
    const auto slot = Slot(loopType);
    auto& state = State();
    std::lock_guard lock(state.syncRoot);
    state.calls[slot].push_back(std::move(action));
    state.callsCount[slot].fetch_add(1, std::memory_order_release);
}

void Sync::Process(int loopType) {
    const auto slot = Slot(loopType);
    auto& state = State();
    // The usual case, nothing queued, takes no lock; an action added right now waits for the next pass.
    if (state.callsCount[slot].load(std::memory_order_acquire) == 0) {
        return;
    }
    std::vector<Action> batch;
    {
        std::lock_guard lock(state.syncRoot);
        batch.swap(state.calls[slot]);
        state.callsCount[slot].store(0, std::memory_order_relaxed);
    }
    // The batch has left the queue, so an action that throws must not cost the others their turn.
    for (auto& action : batch) {
        try {
            if (action) {
                action();
            }
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "Sync.Process");
        }
    }
}

void Sync::Reset() {
    auto& state = State();
    std::lock_guard lock(state.syncRoot);
    for (std::size_t i = 0; i < MAX; ++i) {
        state.calls[i].clear();
        state.callsCount[i].store(0, std::memory_order_relaxed);
    }
}

}  // namespace Basement::ZuvekFramework::AppEngine

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Timers,
                                           &Basement::ZuvekFramework::AppEngine::Sync::Reset);

}  // namespace
