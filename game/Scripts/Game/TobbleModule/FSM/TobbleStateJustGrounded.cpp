/*
 * Gives the character a standing pause between landing and Idle. OnEnter loads the delay,
 * UpdateState counts it down, and CheckTransition looks at it only after every other event.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateJustGrounded.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateJustGrounded::OnEnter(TobbleStates /*from*/) {
    delay = GroundedDelay;
    RagdollOn(false);
}

void TobbleStateJustGrounded::UpdateState(float dt) {
    delay -= dt;
}

std::optional<TobbleStates> TobbleStateJustGrounded::CheckTransition() {
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    if (Damaged()) {
        return TobbleStates::InAir;
    }
    if (auto capture = CheckCapture()) {
        return capture;
    }
    if (IsCaptured()) {
        return TobbleStates::WeaponCatch;
    }
    if (Owner().IsLegsStabilized() && HasNearExplosive()) {
        return TobbleStates::KickExplosive;
    }
    if (IsSwimming()) {
        return TobbleStates::Swim;
    }
    // The same request leads to ForcedTimeline from Idle, but to the interruptable variant from
    // here.
    if (HasCustomTimeline()) {
        return TobbleStates::InterruptableTimeline;
    }
    // With updates of 0.5 s, the sixth brings the delay from 3.0 to 0 and opens the way to Idle.
    if (delay <= 0.0f) {
        return TobbleStates::Idle;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::FSM
