#pragma once

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineFlowClipBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

// Jumps back to the clip's start when the playhead leaves it while the condition (at the Body
// part's position) differs from Invert, and, with needCheckTobbleIsGrounded, the character stands.
class TimelineLoopBehaviour
    : public engine::PlayableBehaviourT<TimelineLoopBehaviour, TimelineFlowClipBehaviour> {
public:
    enum class LoopConditions {
        None = 0,
        TobbleNearWall = 1,
        Grounded = 2,
        ToCenter = 3,
        ToTarget = 4,
        FarFromLeft = 5,
        FarFromRight = 6,
        GroundedAround = 7
    };
    enum class DirectionConditions { ToLeft = 0, ToRight = 1 };

    LoopConditions Condition = LoopConditions::None;
    // Authored with TobbleNearWall; the loop decision does not consult it.
    DirectionConditions directionConditions = DirectionConditions::ToLeft;
    bool Invert = false;
    bool needCheckTobbleIsGrounded = false;
    float ConditionParam = 0.0f;

    bool needShowDirectionCondition() const { return Condition == LoopConditions::TobbleNearWall; }
    double OnExit(double t) override;
    // The condition on the current character (false without a Body part, except None).
    bool CheckCondition() const;
};

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
