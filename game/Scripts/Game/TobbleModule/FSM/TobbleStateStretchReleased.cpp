/*
 * Lets the body hang as a ragdoll, with sleep blocked, while one part is still grabbed. The count
 * picks the way out: 0 leads to InAir, 2 or more back to Stretched, and 1 changes nothing.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateStretchReleased.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateStretchReleased::OnEnter(TobbleStates /*from*/) {
    RagdollOn(true);
    BlockSleep();
}

void TobbleStateStretchReleased::OnExit(TobbleStates /*to*/) {
    UnblockSleep();
}

std::optional<TobbleStates> TobbleStateStretchReleased::CheckTransition() {
    // Tested before the count, so a knock-out wins even while held.
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    const int grabbed = Owner().GrabbedPartsCount();
    if (grabbed <= 0) {
        return TobbleStates::InAir;
    }
    if (grabbed >= 2) {
        return TobbleStates::Stretched;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::FSM
