/*
 * Lets the body fall as a ragdoll with additional gravity and sleep blocked, and reverses all
 * three on exit. Fingers are tested before landing, so a catch wins over touching the ground.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateInAir.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateInAir::OnEnter(TobbleStates /*from*/) {
    RagdollOn(true);
    if (Parts::TobbleSkeletonPart* body = Owner().Skeleton()->GetPart(TobbleBodyPartsEnum::Body)) {
        body->EnableStabilizeForces(false);
    }
    Owner().EnableAdditionalGravity(true);
    BlockSleep();
}

void TobbleStateInAir::OnExit(TobbleStates /*to*/) {
    RagdollOn(false);
    Owner().EnableAdditionalGravity(false);
    UnblockSleep();
}

std::optional<TobbleStates> TobbleStateInAir::CheckTransition() {
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    if (auto capture = CheckCapture()) {
        return capture;
    }
    // Landing also wins over water: a character that is both grounded and swimming goes to
    // JustGrounded, which has its own swim test.
    if (Owner().IsGrounded(true)) {
        return TobbleStates::JustGrounded;
    }
    if (IsSwimming()) {
        return TobbleStates::Swim;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::FSM
