#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Held by one finger: the grounded parts stand, the rest hangs, and the capture animation plays.
class TobbleStateCapturedByFinger final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    void Update(float dt) override;
    std::optional<TobbleStates> CheckTransition() override;
    bool IsIdleAnimationFinished() const override;
    TimelinePtr AnimationTimeline() const override { return RightTimeline(); }
    void ResetAnimation() override;
};

}  // namespace Game::TobbleModule::FSM
