/*
 * Plays the capture reaction while the character is held off the ground, with sleep blocked from
 * entry to exit, and picks the next state from knockdown, damage, capture and ground contact, in
 * that order.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateWeaponCapture.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateWeaponCapture::OnEnter(TobbleStates /*from*/) {
    BlockSleep();
    ResetAnimation();
}

void TobbleStateWeaponCapture::ResetAnimation() {
    const Configs::TobbleAnimationsConfig* config = AnimationsConfig();
    CurrentSequence = config != nullptr ? config->GetCaptureReactionAnimation() : std::nullopt;
    // Without a sequence the cycle count and timer keep their old values.
    if (CurrentSequence) {
        CurrentCycleCount = 0;
        tempTime = CurrentSequence->delayBetweenTimelines;
    }
}

bool TobbleStateWeaponCapture::IsIdleAnimationFinished() const {
    // With a repeatCount of 2 this turns true once CurrentCycleCount reaches 2; without a sequence
    // it stays false.
    return CurrentSequence && CurrentCycleCount >= CurrentSequence->repeatCount;
}

void TobbleStateWeaponCapture::Update(float dt) {
    TobbleFsmState::Update(dt);
    CheckGroundedRagdollParts();
    if (!Owner().IsPlayingAnimation() && !Owner().IsGrounded(true)) {
        PlayAnimation(dt, TobbleTimelineGroupTypes::WeaponCapture);
    }
}

void TobbleStateWeaponCapture::OnExit(TobbleStates /*to*/) {
    UnblockSleep();
    Owner().StopAnimation(TobbleTimelineGroupTypes::WeaponCapture);
    BodyRigOff();
    ResetMuscles();
}

std::optional<TobbleStates> TobbleStateWeaponCapture::CheckTransition() {
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    if (Damaged()) {
        return TobbleStates::InAir;
    }
    if (auto capture = CheckCapture()) {
        return capture;
    }
    // Staying needs either the hold or the ground; a released character in mid-air goes to InAir.
    if (IsCaptured() || Owner().IsGrounded(false)) {
        return std::nullopt;
    }
    return TobbleStates::InAir;
}

}  // namespace Game::TobbleModule::FSM
