#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Laid down from outside: ragdoll until a transition from outside ends it (a knock-out does not).
class TobbleStateForcedLay final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
};

}  // namespace Game::TobbleModule::FSM
