/*
 * Runs the character while one grabbed part holds it. Entering picks a capture reaction sequence,
 * each update refreshes the grounded parts and passes the frame time to PlayAnimation when nothing
 * else plays, and the number of grabbed parts decides when to leave. Sleep is blocked on entry and
 * unblocked on exit, so the two calls must stay paired.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateCapturedByFinger.h"

#include <algorithm>
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateCapturedByFinger::OnEnter(TobbleStates /*from*/) {
    BlockSleep();
    Owner().StopAnimation(TobbleTimelineGroupTypes::DamageReaction);
    ResetAnimation();
}

void TobbleStateCapturedByFinger::OnExit(TobbleStates /*to*/) {
    UnblockSleep();
    Owner().StopAnimation(TobbleTimelineGroupTypes::CapturedByFinger);
    BodyRigOff();
    ResetMuscles();
}

void TobbleStateCapturedByFinger::ResetAnimation() {
    const Configs::TobbleAnimationsConfig* config = AnimationsConfig();
    CurrentSequence = config != nullptr ? config->GetCaptureReactionAnimation() : std::nullopt;
    CurrentCycleCount = 0;
    // Without a config or a sequence the delay is zero, and IsIdleAnimationFinished keeps
    // answering false.
    tempTime = CurrentSequence ? CurrentSequence->delayBetweenTimelines : 0.0f;
}

bool TobbleStateCapturedByFinger::IsIdleAnimationFinished() const {
    return CurrentSequence && CurrentCycleCount >= CurrentSequence->repeatCount;
}

void TobbleStateCapturedByFinger::Update(float dt) {
    TobbleFsmState::Update(dt);
    Tobble& tobble = Owner();
    CheckGroundedRagdollParts();
    const auto& grabbed = tobble.GrabbedParts();
    // A grab of the Body part itself turns its stabilizing forces on; a held limb does not touch
    // them here.
    if (std::find(grabbed.begin(), grabbed.end(), TobbleBodyPartsEnum::Body) != grabbed.end()) {
        if (Parts::TobbleSkeletonPart* body = tobble.Skeleton()->GetPart(TobbleBodyPartsEnum::Body)) {
            body->EnableStabilizeForces(true);
        }
    }
    if (!tobble.IsPlayingAnimation() && !tobble.NeedAccelerate()) {
        PlayAnimation(dt, TobbleTimelineGroupTypes::CapturedByFinger);
    }
}

std::optional<TobbleStates> TobbleStateCapturedByFinger::CheckTransition() {
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    // With 0 parts held the character falls, with 1 it stays here, with 2 it is stretched.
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
