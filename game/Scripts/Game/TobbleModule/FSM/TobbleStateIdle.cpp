/*
 * Picks an idle sequence, plays it while the body is free and still, and watches for reasons to
 * leave. The chosen sequence also carries the rules for staying: whether ground contact, body
 * tilt, head tilt and collisions matter depends on its flags. Update may start a ground check
 * whose callback sets isOutOfGround, and CheckTransition reads that flag later. ResetAnimation,
 * OnExit and Drop all cancel the check.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateIdle.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateIdle::OnEnter(TobbleStates /*from*/) {
    Owner().EnableAdditionalGravity(true);
    ResetAnimation();
    const auto* leftShin = Owner().Skeleton()->GetPart(TobbleBodyPartsEnum::LeftShin);
    const auto* rightShin = Owner().Skeleton()->GetPart(TobbleBodyPartsEnum::RightShin);
    // Read once on entry: both shins must exist and be cut, so a missing part counts as not cut. A
    // shin cut later in this state does not change the flag.
    isLegsCut = leftShin != nullptr && rightShin != nullptr && leftShin->Cuted && rightShin->Cuted;
}

void TobbleStateIdle::OnExit(TobbleStates /*to*/) {
    Owner().EnableAdditionalGravity(false);
    Owner().StopAnimation(TobbleTimelineGroupTypes::Idle);
    BodyRigOff();
    ResetMuscles();
    CancelGroundCheck();
}

void TobbleStateIdle::CancelGroundCheck() {
    if (groundCheck) {
        groundCheck->Cancel();
        groundCheck.reset();
    }
    // Cleared even when no check is held, so a result from an earlier sequence cannot end the next
    // one.
    isOutOfGround = false;
}

void TobbleStateIdle::ResetAnimation() {
    CancelGroundCheck();
    const Configs::TobbleAnimationsConfig* config = AnimationsConfig();
    CurrentSequence = config != nullptr ? config->GetRandomIdleAnimation() : std::nullopt;
    CurrentCycleCount = 0;
    tempTime = CurrentSequence ? CurrentSequence->delayBetweenTimelines : 0.0f;
}

bool TobbleStateIdle::IsIdleAnimationFinished() const {
    return CurrentSequence && CurrentCycleCount >= CurrentSequence->repeatCount;
}

void TobbleStateIdle::Update(float dt) {
    TobbleFsmState::Update(dt);
    Tobble& tobble = Owner();
    // Cut legs stop the idle animations but not the state: CheckTransition still runs all its
    // tests.
    if (tobble.IsPlayingAnimation() || isLegsCut || tobble.NeedAccelerate()) {
        return;
    }
    if (CurrentSequence && CurrentSequence->needStayOnTheGround) {
        // Off the ground the frame ends before PlayAnimation, which therefore does not receive
        // this frame's time.
        if (!tobble.IsStayOnGround()) {
            return;
        }
        if (CurrentSequence->needCheckStayOnGround) {
            // One check at a time: the one of the previous frame is replaced, never left running.
            if (groundCheck) {
                groundCheck->Cancel();
            }
            const TimelinePtr timeline = AnimationTimeline();
            // The check is asked to cover the length of the timeline; with no timeline the
            // duration is 0.
            const float duration = timeline != nullptr ? static_cast<float>(timeline->Duration()) : 0.0f;
            // The callback holds a bare pointer to this state, so the check has to be cancelled
            // before the state goes away.
            groundCheck = tobble.StartCheckingGrounded(duration, [this] { isOutOfGround = true; });
        }
    }
    PlayAnimation(dt, TobbleTimelineGroupTypes::Idle);
}

std::optional<TobbleStates> TobbleStateIdle::CheckTransition() {
    Tobble& tobble = Owner();
    // The order of the tests is their priority: a custom timeline, for example, wins over a finger
    // grab made in the same frame.
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    const bool checkStay = CurrentSequence && CurrentSequence->needCheckStayOnGround;
    if (JustDamaged() || (checkStay && isOutOfGround)) {
        return TobbleStates::InAir;
    }
    if (HasCustomTimeline()) {
        return TobbleStates::ForcedTimeline;
    }
    if (auto capture = CheckCapture()) {
        return capture;
    }
    if (IsCaptured()) {
        return TobbleStates::WeaponCatch;
    }
    if (IsSwimming()) {
        return TobbleStates::Swim;
    }
    if (CurrentSequence) {
        const auto& sequence = *CurrentSequence;
        if (sequence.needCheckBodyDeviation && !tobble.IsBodyDeviatedLess(sequence.maxBodyDeviation)) {
            return TobbleStates::InAir;
        }
        if (sequence.needCheckHeadDeviation && !tobble.IsHeadDeviatedLess(sequence.maxHeadDeviation)) {
            return TobbleStates::InAir;
        }
        if (sequence.needCheckCollisions &&
            tobble.HasCollision(engine::LayerMask(sequence.collisionLayerMask),
                                sequence.minCollisionVelocity)) {
            return TobbleStates::InAir;
        }
    }
    // Tested last, so a kick starts only when no test above has chosen another state.
    if (tobble.IsLegsStabilized() && HasNearExplosive()) {
        return TobbleStates::KickExplosive;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::FSM
