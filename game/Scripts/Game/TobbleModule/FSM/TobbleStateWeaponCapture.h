#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Held by a weapon: the capture animation plays while the character hangs off the ground.
class TobbleStateWeaponCapture final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    void Update(float dt) override;
    std::optional<TobbleStates> CheckTransition() override;
    bool IsIdleAnimationFinished() const override;
    TimelinePtr AnimationTimeline() const override { return SidedTimeline(); }
    void ResetAnimation() override;
};

}  // namespace Game::TobbleModule::FSM
