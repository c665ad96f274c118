#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Falling or thrown: ragdoll with the extra gravity, until the character lands on both legs.
class TobbleStateInAir final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    std::optional<TobbleStates> CheckTransition() override;
};

}  // namespace Game::TobbleModule::FSM
