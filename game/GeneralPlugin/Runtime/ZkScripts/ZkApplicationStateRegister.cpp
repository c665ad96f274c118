/*
 * Turns the activity's visibility reports into a background event with the opposite sign. The
 * first subscription hooks ApplicationChangedState to ZkActivity and sets a flag under the lock;
 * Reset takes the hook off again, so the next subscription starts afresh.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationStateRegister.h"

#include <mutex>

#include "engine/base/Event.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkActivity.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General {

namespace {

struct RegisterState {
    std::mutex eventSubscriberLock;
    bool isInitialized = false;
    engine::ThreadSafeEvent<bool> onApplicationEnteredBackground;
};

RegisterState& State() {
    static RegisterState state;
    return state;
}

}  // namespace

engine::Delegate<void(bool)> ZkApplicationStateRegister::AddOnApplicationEnteredBackground(
    engine::Delegate<void(bool)> handler) {
    auto& state = State();
    std::lock_guard lock(state.eventSubscriberLock);
    if (!state.isInitialized) {
        // A second hook would raise the event twice per report, hence the flag. It is set after
        // the call, so if hooking throws, the next subscription tries again.
        ZkActivity::AddOnChangeVisibleState(engine::Delegate<void(bool)>(&ApplicationChangedState));
        state.isInitialized = true;
    }
    return state.onApplicationEnteredBackground.Add(std::move(handler));
}

// Removing the last handler leaves the activity hook in place.
bool ZkApplicationStateRegister::RemoveOnApplicationEnteredBackground(
    const engine::Delegate<void(bool)>& handler) {
    auto& state = State();
    std::lock_guard lock(state.eventSubscriberLock);
    return state.onApplicationEnteredBackground.Remove(handler);
}

bool ZkApplicationStateRegister::IsInitialized() {
    auto& state = State();
    std::lock_guard lock(state.eventSubscriberLock);
    return state.isInitialized;
}

// Runs without eventSubscriberLock, so a handler that adds or removes a subscription does not
// block on it.
void ZkApplicationStateRegister::ApplicationChangedState(bool visible) {
    State().onApplicationEnteredBackground.Invoke(!visible);
}

void ZkApplicationStateRegister::Reset() {
    auto& state = State();
    std::lock_guard lock(state.eventSubscriberLock);
    if (state.isInitialized) {
        // The hook was not stored, so it is removed through a second delegate built from the same
        // function.
        ZkActivity::RemoveOnChangeVisibleState(engine::Delegate<void(bool)>(&ApplicationChangedState));
    }
    state.isInitialized = false;
    state.onApplicationEnteredBackground.Clear();
}

}  // namespace Modules::General

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::ZkApplicationStateRegister::Reset);

}  // namespace
