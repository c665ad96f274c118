/*
 * Keeps the memory-warning subscribers and a flag that says the manager has been used. Registering
 * and unregistering set the flag themselves, so Initialize need not come first, and raising the
 * warning does not look at it. Reset clears both.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkMemoryWarningManager.h"

#include <atomic>

#include "engine/base/Event.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace {

struct MemoryWarnings {
    std::atomic<bool> initialized{false};
    engine::ThreadSafeEvent<> onMemoryWarning;
};

MemoryWarnings& State() {
    static MemoryWarnings state;
    return state;
}

}  // namespace

void ZkMemoryWarningManager::Initialize() {
    State().initialized = true;
}

bool ZkMemoryWarningManager::IsInitialized() {
    return State().initialized;
}

void ZkMemoryWarningManager::RegisterMemoryWarning(engine::Delegate<void()> action) {
    State().initialized = true;
    State().onMemoryWarning.Add(std::move(action));
}

// Even a removal that matches no subscriber marks the manager as initialized.
void ZkMemoryWarningManager::UnregisterMemoryWarning(const engine::Delegate<void()>& action) {
    State().initialized = true;
    State().onMemoryWarning.Remove(action);
}

void ZkMemoryWarningManager::MemoryWarningCallback() {
    State().onMemoryWarning.Invoke();
}

// The flag and the event are cleared one after the other, with no lock joining the two steps.
void ZkMemoryWarningManager::Reset() {
    State().initialized = false;
    State().onMemoryWarning.Clear();
}

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &ZkMemoryWarningManager::Reset);

}  // namespace
