#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// An authored timeline on a ragdoll body that fingers and water may interrupt.
class TobbleStateInterruptableTimeline final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    std::optional<TobbleStates> CheckTransition() override;

private:
    TimelinePtr playing;
};

}  // namespace Game::TobbleModule::FSM
