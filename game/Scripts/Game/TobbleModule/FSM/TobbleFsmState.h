#pragma once

#include <memory>
#include <optional>

#include "engine/anim/timeline/TimelineAsset.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleAnimationsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/WeightedAnimation.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStates.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleTimelineGroupTypes.h"
#include "game/Scripts/Utils/Common/FSM/FsmNode.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::TobbleModule::FSM {

// The base of the character's behaviour states: the animation delay counter and cycle count of the
// current animation record, the shared capture and grounded-ragdoll checks, and the readings of the
// character every state's transition table uses.
class TobbleFsmState : public Tarrowen::GameUtils::FSM::FsmNode<TobbleStates, Tobble*> {
public:
    using TimelinePtr = std::shared_ptr<engine::TimelineAsset>;
    using TobbleTimelineGroupTypes = TobbleTimeline::TobbleTimelineGroupTypes;

    explicit TobbleFsmState(Tobble* owner) { target = owner; }

    // The animation delay counter, seconds.
    float tempTime = 0.0f;
    int CurrentCycleCount = 0;
    std::optional<Configs::WeightedAnimation> CurrentSequence;

    virtual bool IsIdleAnimationFinished() const { return isIdleAnimationFinished; }
    virtual void SetIsIdleAnimationFinished(bool value) { isIdleAnimationFinished = value; }
    virtual TimelinePtr AnimationTimeline() const { return animationTimeline; }
    virtual void SetAnimationTimeline(TimelinePtr value) { animationTimeline = std::move(value); }
    // Cycle count 0 and the counter at the sequence's delay (the next play is immediate).
    virtual void ResetAnimation();
    virtual void Drop() {}

    // Counts dt and plays AnimationTimeline for the groups (not looped) once the counter reaches the
    // sequence's delayBetweenTimelines; the counter then starts again from 0.
    void PlayAnimation(float dt, TobbleTimelineGroupTypes groups);
    // CapturedByFinger for one grabbed part, Stretched for two or more, nothing otherwise.
    std::optional<TobbleStates> CheckCapture() const;
    // Parts off the ground go ragdoll; grounded leg parts leave it; other grounded parts stay.
    void CheckGroundedRagdollParts();

    Tobble& Owner() const { return *target; }

protected:
    bool IsKnockedDown() const;
    // A hit in the current frame / within the last 0.2 s.
    bool Damaged() const;
    bool JustDamaged() const;
    bool IsCaptured() const;
    bool IsSwimming() const;
    bool HasCustomTimeline() const;
    // The explosive detector's report; nothing is near while the character has no detector.
    bool HasNearExplosive() const;
    bool IsSleepInterruptable() const;
    void BlockSleep();
    void UnblockSleep();
    void RagdollOn(bool on);
    // ResetAllMuscles (0) and the pin off.
    void ResetMuscles();
    void BodyRigOff();
    const Configs::TobbleAnimationsConfig* AnimationsConfig() const;
    // The left-side timeline when the animation direction is not 1 and the sequence has one.
    TimelinePtr SidedTimeline() const;
    TimelinePtr RightTimeline() const;

private:
    bool isIdleAnimationFinished = false;
    TimelinePtr animationTimeline;
};

}  // namespace Game::TobbleModule::FSM
