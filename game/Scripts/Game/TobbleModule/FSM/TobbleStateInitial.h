#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// The state the machine starts in; it gives way to InAir at the first update.
class TobbleStateInitial final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    std::optional<TobbleStates> CheckTransition() override { return TobbleStates::InAir; }
};

}  // namespace Game::TobbleModule::FSM
