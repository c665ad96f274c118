/*
 * Keeps the character limp while IsKnockedDown holds, then hands over to InAir rather than
 * straight to a standing state. Sleep stays blocked from entry to exit.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateDead.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateDead::OnEnter(TobbleStates /*from*/) {
    Owner().StopAnimation(TobbleTimelineGroupTypes::All);
    RagdollOn(true);
    BlockSleep();
}

void TobbleStateDead::OnExit(TobbleStates /*to*/) {
    UnblockSleep();
}

std::optional<TobbleStates> TobbleStateDead::CheckTransition() {
    // Staying is the answer here, since Dead is already the current state.
    if (IsKnockedDown()) {
        return std::nullopt;
    }
    return TobbleStates::InAir;
}

}  // namespace Game::TobbleModule::FSM
