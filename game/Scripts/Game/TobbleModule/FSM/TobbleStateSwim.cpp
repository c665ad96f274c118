/*
 * Plays randomly chosen swimming sequences while extra gravity is on and sleep is blocked,
 * starting a timeline whenever the owner has none playing, and undoes all of this on exit.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateSwim.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateSwim::OnEnter(TobbleStates /*from*/) {
    Owner().EnableAdditionalGravity(true);
    ResetAnimation();
    BlockSleep();
}

void TobbleStateSwim::ResetAnimation() {
    const Configs::TobbleAnimationsConfig* config = AnimationsConfig();
    CurrentSequence = config != nullptr ? config->GetRandomSwimmingAnimation() : std::nullopt;
    CurrentCycleCount = 0;
    // With no sequence the timer is zeroed too, so nothing carries over from an earlier swim.
    tempTime = CurrentSequence ? CurrentSequence->delayBetweenTimelines : 0.0f;
}

void TobbleStateSwim::Update(float dt) {
    TobbleFsmState::Update(dt);
    if (!Owner().IsPlayingAnimation()) {
        PlayAnimation(dt, TobbleTimelineGroupTypes::WeaponSwimming);
    }
}

void TobbleStateSwim::OnExit(TobbleStates /*to*/) {
    Owner().EnableAdditionalGravity(false);
    Owner().StopAnimation(TobbleTimelineGroupTypes::WeaponSwimming);
    BodyRigOff();
    ResetMuscles();
    UnblockSleep();
}

std::optional<TobbleStates> TobbleStateSwim::CheckTransition() {
    // Knockdown is tested first, so a hit that also knocks the character out leads to Dead, not
    // InAir.
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    if (JustDamaged() || !IsSwimming()) {
        return TobbleStates::InAir;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::FSM
