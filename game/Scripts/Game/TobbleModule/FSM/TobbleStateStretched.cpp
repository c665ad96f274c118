/*
 * Makes the character speak at random intervals while at least two parts are grabbed, with its
 * idle speeches locked out meanwhile. currentPhraseTime counts up to nextPhraseTime, and each
 * phrase draws a new target.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateStretched.h"

#include "engine/base/Random.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateStretched::OnEnter(TobbleStates /*from*/) {
    TobbleFace* face = Owner().Face();
    face->LockIdleSpeeches(BlockIdleSpeechesReason);
    // A target of zero makes the first update speak at once.
    nextPhraseTime = 0.0f;
    currentPhraseTime = 0.0f;
    face->WasStretched = true;
}

void TobbleStateStretched::OnExit(TobbleStates /*to*/) {
    Owner().Face()->UnlockIdleSpeeches(BlockIdleSpeechesReason);
}

void TobbleStateStretched::Update(float dt) {
    TobbleFsmState::Update(dt);
    currentPhraseTime += dt;
    if (currentPhraseTime >= nextPhraseTime) {
        // Any overshoot is dropped: reaching 2.6 against a target of 2.5 still restarts from 0.
        currentPhraseTime = 0.0f;
        nextPhraseTime =
            engine::Random::Range(MinTimeBetweenStretchedSpeeches, MaxTimeBetweenStretchedSpeeches);
        Owner().Face()->PlaySpeechWithType(TobbleFace::TobbleSpeechTypes::Stretching, false);
    }
    CheckGroundedRagdollParts();
}

std::optional<TobbleStates> TobbleStateStretched::CheckTransition() {
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    const int grabbed = Owner().GrabbedPartsCount();
    if (grabbed <= 0) {
        return TobbleStates::InAir;
    }
    // One remaining finger leads to StretchReleased, not back to CapturedByFinger.
    if (grabbed == 1) {
        return TobbleStates::StretchReleased;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::FSM
