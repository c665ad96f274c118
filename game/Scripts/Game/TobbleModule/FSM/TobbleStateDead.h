#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Knocked out: every body timeline stops and the whole skeleton goes ragdoll until the knock-out ends.
class TobbleStateDead final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    std::optional<TobbleStates> CheckTransition() override;
};

}  // namespace Game::TobbleModule::FSM
