#pragma once

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineFlowClipBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

// Jumps past the clip when the playhead enters it while the condition (at the Body part's
// position) differs from Invert.
class TimelineSkipBehaviour
    : public engine::PlayableBehaviourT<TimelineSkipBehaviour, TimelineFlowClipBehaviour> {
public:
    enum class SkipConditions {
        TobbleNearWall = 0,
        TobbleInLeftSector = 1,
        TobbleInRightSector = 2,
        Grounded = 3
    };

    SkipConditions Condition = SkipConditions::TobbleNearWall;
    bool Invert = false;
    float ConditionParam = 0.0f;

    double OnEnter(double t) override;
    // The condition on the current character (false without a Body part); a value outside the
    // enumeration is an ArgumentOutOfRangeException.
    bool CheckCondition() const;
};

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
