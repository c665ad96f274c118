#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// An authored timeline that owns the body; a new timeline asked for while it plays replaces it.
class TobbleStateForcedTimeline final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    void Update(float dt) override;
    std::optional<TobbleStates> CheckTransition() override;

    const TimelinePtr& Playing() const { return playing; }

private:
    void PlayCustom();

    TimelinePtr playing;
};

}  // namespace Game::TobbleModule::FSM
