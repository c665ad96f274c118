/*
 * Declares the stretched state together with the limits and timers that pace its speeches.
 */
#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Pulled by two or more fingers: the character complains every 2 to 4 seconds.
class TobbleStateStretched final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    static constexpr float MinTimeBetweenStretchedSpeeches = 2.0f;
    static constexpr float MaxTimeBetweenStretchedSpeeches = 4.0f;
    // OnEnter and OnExit must pass this same reason, or the lock would not be matched by its
    // unlock.
    static constexpr const char* BlockIdleSpeechesReason = "Tobble_Streched";

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    void Update(float dt) override;
    std::optional<TobbleStates> CheckTransition() override;

    float NextPhraseTime() const { return nextPhraseTime; }

private:
    // Length of the current wait, drawn between the two limits above after each phrase.
    float nextPhraseTime = 0.0f;
    // Time since the last phrase, or since entry before the first one.
    float currentPhraseTime = 0.0f;
};

}  // namespace Game::TobbleModule::FSM
