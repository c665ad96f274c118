#pragma once

#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"

namespace Game::TobbleModule::FSM {

// Kicks the explosives near the character away and plays the kick timeline of the last side kicked.
class TobbleStateKickExplosive final : public TobbleFsmState {
public:
    using TobbleFsmState::TobbleFsmState;

    // 25 design units a second, at the world's scale.
    static constexpr float KickSpeed = 25.0f * Common::Physics2D::WorldScale::Length;

    // One explosive near the character: its body (none to skip it) and its side (1 left, 2 right).
    struct NearExplosive {
        engine::Rigidbody2D* body = nullptr;
        int side = 0;
    };

    void OnEnter(TobbleStates from) override;
    void OnExit(TobbleStates to) override;
    void Update(float dt) override;
    std::optional<TobbleStates> CheckTransition() override;

    // Sets each body's horizontal velocity away from the character and plays the timeline of the last
    // side kicked (group KickExplosive, not looped).
    void Kick(const std::vector<NearExplosive>& explosives);
    const TimelinePtr& KickTimeline() const { return kickTimeline; }

private:
    TimelinePtr kickTimeline;
};

}  // namespace Game::TobbleModule::FSM
