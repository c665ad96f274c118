#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Carried by buoyancy: the swimming animation plays until the water lets go or a hit lands.
class TobbleStateSwim final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    void Update(float dt) override;
    std::optional<TobbleStates> CheckTransition() override;
    TimelinePtr AnimationTimeline() const override { return RightTimeline(); }
    void ResetAnimation() override;
};

}  // namespace Game::TobbleModule::FSM
