#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Just landed: the body stands up and, after 3 seconds without other events, idles.
class TobbleStateJustGrounded final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    static constexpr float GroundedDelay = 3.0f;

    void OnEnter(TobbleStates from) override;
    void UpdateState(float dt) override;
    std::optional<TobbleStates> CheckTransition() override;

    float Delay() const { return delay; }

private:
    float delay = 0.0f;
};

}  // namespace Game::TobbleModule::FSM
