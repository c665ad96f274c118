/*
 * Creates the character's state nodes, registers them with the base machine and enters the first
 * one. The states vector serves both as the source for registration and as the lookup table for
 * State and Drop. Transitions themselves are left to the base class; this class adds the change
 * event and a one-time drop.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"

#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateCapturedByFinger.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateDead.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateForcedLay.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateForcedTimeline.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateIdle.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateInAir.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateInitial.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateInterruptableTimeline.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateJustGrounded.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateKickExplosive.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateSleep.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateStretchReleased.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateStretched.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateSwim.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateWeaponCapture.h"

namespace Game::TobbleModule::FSM {

TobbleFsm::TobbleFsm(Tobble* owner) : tobble(owner) {
    // The order here must match the values of TobbleStates, because the loop below turns each
    // position into its key. A state inserted in only one of the two places would shift every
    // later node to the wrong key.
    states = {
        std::make_shared<TobbleStateInitial>(owner),
        std::make_shared<TobbleStateDead>(owner),
        std::make_shared<TobbleStateInAir>(owner),
        std::make_shared<TobbleStateJustGrounded>(owner),
        std::make_shared<TobbleStateIdle>(owner),
        std::make_shared<TobbleStateCapturedByFinger>(owner),
        std::make_shared<TobbleStateStretched>(owner),
        std::make_shared<TobbleStateStretchReleased>(owner),
        std::make_shared<TobbleStateInterruptableTimeline>(owner),
        std::make_shared<TobbleStateForcedTimeline>(owner),
        std::make_shared<TobbleStateForcedLay>(owner),
        std::make_shared<TobbleStateSleep>(owner),
        std::make_shared<TobbleStateSwim>(owner),
        std::make_shared<TobbleStateWeaponCapture>(owner),
        std::make_shared<TobbleStateKickExplosive>(owner),
    };
    for (std::size_t i = 0; i < states.size(); ++i) {
        SetNode(static_cast<TobbleStates>(i), states[i]);
    }
    // Comes after the loop, since the Initial node must be registered before it can be selected.
    Start(TobbleStates::Initial);
}

TobbleFsmState* TobbleFsm::State(TobbleStates state) const {
    const auto index = static_cast<std::size_t>(state);
    // The pointer is owned by this machine, so callers must not delete it. A negative value
    // becomes a huge index and gives null like any other out-of-range one.
    return index < states.size() ? states[index].get() : nullptr;
}

void TobbleFsm::SwitchNode(TobbleStates name) {
    // The base switches first, so listeners are told after the selection has been made.
    SelfCheckFsm::SwitchNode(name);
    OnStateChanged.Invoke(name);
}

void TobbleFsm::Drop() {
    if (dropped) {
        return;
    }
    // Set before the loop, so a state that calls back into Drop doesn't start a second pass.
    dropped = true;
    for (const auto& state : states) {
        state->Drop();
    }
}

}  // namespace Game::TobbleModule::FSM
