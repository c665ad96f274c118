/*
 * Holds what the behaviour states share: a timer that plays the current animation record, and
 * small queries and commands that reach the character's controllers through Owner. PlayAnimation
 * depends on ResetAnimation, the current sequence and the virtual AnimationTimeline, which a state
 * can override. Most queries tolerate a missing controller by giving a default answer, so
 * transition tables can use them without checks of their own.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

#include <algorithm>

#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscleController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleStateSleepController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponCaptureController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponSwimmingController.h"

namespace Game::TobbleModule::FSM {

namespace {

// The damage controller's per-frame hit flags, read where the controller offers them.
template <class C>
bool ReadDamaged(const C& controller) {
    // The test is made at compile time on the template parameter, so a controller type without
    // this method still compiles and reads as false.
    if constexpr (requires { controller.Damaged(); }) {
        return controller.Damaged();
    } else {
        return false;
    }
}
template <class C>
bool ReadJustDamaged(const C& controller) {
    if constexpr (requires { controller.JustDamaged(); }) {
        return controller.JustDamaged();
    } else {
        return false;
    }
}

}  // namespace

void TobbleFsmState::ResetAnimation() {
    CurrentCycleCount = 0;
    // Starting at the full delay makes the next PlayAnimation play at once; starting at 0 would
    // make it wait first.
    tempTime = CurrentSequence ? CurrentSequence->delayBetweenTimelines : 0.0f;
}

void TobbleFsmState::PlayAnimation(float dt, TobbleTimelineGroupTypes groups) {
    // While this stays true, each call resets the timer and so plays again; the finished flag
    // isn't cleared here.
    if (IsIdleAnimationFinished()) {
        ResetAnimation();
    }
    tempTime += dt;
    // With a delay of 1 s and steps of 0.4 s, the counter reads 0.4, 0.8 and 1.2 after a play, so
    // the third step plays.
    if (!CurrentSequence || tempTime < CurrentSequence->delayBetweenTimelines) {
        return;
    }
    if (const TimelinePtr timeline = AnimationTimeline()) {
        Owner().PlayAnimation(timeline, groups, false);
    }
    // Counts the cycle and restarts the wait even when there was no timeline to play. Time past
    // the delay is dropped, not carried over.
    ++CurrentCycleCount;
    tempTime = 0.0f;
}

std::optional<TobbleStates> TobbleFsmState::CheckCapture() const {
    const int grabbed = Owner().GrabbedPartsCount();
    if (grabbed <= 0) {
        return std::nullopt;
    }
    return grabbed == 1 ? TobbleStates::CapturedByFinger : TobbleStates::Stretched;
}

void TobbleFsmState::CheckGroundedRagdollParts() {
    const auto& grounded = Owner().GroundedParts();
    // The skeleton must exist by now, as it is used without a check.
    for (Parts::TobbleSkeletonPart* part : Owner().Skeleton()->Parts()) {
        const bool isGrounded =
            std::find(grounded.begin(), grounded.end(), part->PartType()) != grounded.end();
        // Three outcomes: an airborne part goes ragdoll, a grounded leg leaves ragdoll, and
        // another grounded part keeps whichever mode it had.
        if (!isGrounded) {
            part->ActivateRagdoll(true);
        } else if (Intersects(TobbleHelper::GetPartFlagByType(part->PartType()),
                              TobbleBodyPartsFlags::Legs)) {
            part->ActivateRagdoll(false);
        }
    }
}

bool TobbleFsmState::IsKnockedDown() const {
    const TobbleDamageController* damage = Owner().DamageController();
    // Without a damage controller the character counts as not knocked down, and likewise as not
    // hit in the two queries below.
    return damage != nullptr && damage->IsKnockedDown();
}

bool TobbleFsmState::Damaged() const {
    const TobbleDamageController* damage = Owner().DamageController();
    return damage != nullptr && ReadDamaged(*damage);
}

bool TobbleFsmState::JustDamaged() const {
    const TobbleDamageController* damage = Owner().DamageController();
    return damage != nullptr && ReadJustDamaged(*damage);
}

bool TobbleFsmState::IsCaptured() const {
    return Owner().WeaponCapture() != nullptr && Owner().WeaponCapture()->Count() > 0;
}

bool TobbleFsmState::IsSwimming() const {
    return Owner().WeaponSwimming() != nullptr && Owner().WeaponSwimming()->Count() > 0;
}

bool TobbleFsmState::HasCustomTimeline() const {
    const auto* data = Owner().DataComponent();
    return data != nullptr && data->customTimeline != nullptr;
}

bool TobbleFsmState::HasNearExplosive() const {
    auto* data = Owner().DataComponent();
    auto* detector = data != nullptr ? data->explosiveDetector.Get() : nullptr;
    return detector != nullptr && detector->IsExplosivesDetected();
}

bool TobbleFsmState::IsSleepInterruptable() const {
    const TobbleStateSleepController* sleep = Owner().StateSleepController();
    // Here the default is the other way round: with no sleep controller, sleep counts as
    // interruptable.
    return sleep == nullptr || sleep->IsInterruptableWithTobbleDamaged();
}

void TobbleFsmState::BlockSleep() {
    if (TobbleStateSleepController* sleep = Owner().StateSleepController()) {
        // The state registers itself as the blocker, so UnblockSleep must be called on this same
        // object to lift it.
        sleep->RegisterSleepBlocker(this);
    }
}

void TobbleFsmState::UnblockSleep() {
    if (TobbleStateSleepController* sleep = Owner().StateSleepController()) {
        sleep->UnregisterSleepBlocker(this);
    }
}

void TobbleFsmState::RagdollOn(bool on) {
    Owner().Skeleton()->ActivateRagdoll(on);
}

void TobbleFsmState::ResetMuscles() {
    if (TobbleMuscleController* muscles = Owner().MuscleController()) {
        muscles->ResetAllMuscles(0.0f);
        muscles->ActivePin(false);
    }
}

void TobbleFsmState::BodyRigOff() {
    TobbleAnimationUtils::ActivateBodySpine(Owner(), false, false);
}

const Configs::TobbleAnimationsConfig* TobbleFsmState::AnimationsConfig() const {
    // The caller gets a plain pointer without ownership; the getters in TobbleFsmAnimations accept
    // null.
    return Owner().ConfigsContainer().TobbleAnimationsConfig().Get().get();
}

TobbleFsmState::TimelinePtr TobbleFsmState::SidedTimeline() const {
    if (!CurrentSequence) {
        return nullptr;
    }
    // The path is checked first so that an unset left side isn't requested at all.
    if (TobbleHelper::GetAnimationDirection(Owner()) != 1 && CurrentSequence->leftSideTimeline.HasPath()) {
        // A left timeline that has a path but yields nothing falls through to the right one, so
        // direction alone doesn't decide the result.
        if (auto left = CurrentSequence->leftSideTimeline.Get()) {
            return left;
        }
    }
    return CurrentSequence->rightSideTimeline.Get();
}

TobbleFsmState::TimelinePtr TobbleFsmState::RightTimeline() const {
    // Ignores the character's direction, unlike SidedTimeline; null when no sequence is set.
    return CurrentSequence ? CurrentSequence->rightSideTimeline.Get() : nullptr;
}

}  // namespace Game::TobbleModule::FSM
