#pragma once

#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Standing: plays random idle animations and falls back to InAir when hit, tilted, bumped or off the ground.
class TobbleStateIdle final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    void Update(float dt) override;
    std::optional<TobbleStates> CheckTransition() override;
    bool IsIdleAnimationFinished() const override;
    TimelinePtr AnimationTimeline() const override { return SidedTimeline(); }
    void ResetAnimation() override;
    void Drop() override { CancelGroundCheck(); }

    bool IsLegsCut() const { return isLegsCut; }
    bool IsOutOfGround() const { return isOutOfGround; }

private:
    void CancelGroundCheck();

    bool isLegsCut = false;
    bool isOutOfGround = false;
    std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture> groundCheck;
};

}  // namespace Game::TobbleModule::FSM
