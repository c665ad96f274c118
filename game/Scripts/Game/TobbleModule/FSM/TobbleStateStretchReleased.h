#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// One of two fingers let go: ragdoll until the last finger lets go or a second one returns.
class TobbleStateStretchReleased final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    std::optional<TobbleStates> CheckTransition() override;
};

}  // namespace Game::TobbleModule::FSM
