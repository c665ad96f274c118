#pragma once

#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Asleep: the sleep face loops on a ragdoll body; leaving it wakes the character up.
class TobbleStateSleep final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    static constexpr const char* BlockIdleSpeechesReason = "Tobble_Sleeps";

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    std::optional<TobbleStates> CheckTransition() override;
    void Drop() override;

    bool IsWakingUp() const { return wakeUp != nullptr && !wakeUp->isDone() && !wakeUp->isCancelled(); }

private:
    void OnWokeUp();

    std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture> wakeUp;
};

}  // namespace Game::TobbleModule::FSM
