/*
 * Decides whether leaving a loop clip sends the playhead back to its start. OnExit combines
 * CheckCondition with Invert and an optional grounded test, and its answer is the time the mixer
 * will set.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineLoopBehaviour.h"

#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobbleParts.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

namespace {

using Environment::SceneBounds;

// Zero counts as positive, so a character exactly at the centre or target matches a direction of
// zero or above.
int Sign(float value) {
    return value >= 0.0f ? 1 : -1;
}

}  // namespace

bool TimelineLoopBehaviour::CheckCondition() const {
    // Tested before the position lookup, so an unconditional loop needs no Body part.
    if (Condition == LoopConditions::None) {
        return true;
    }
    const std::optional<engine::Vector2> position = Common::TobbleParts::BodyPosition(TobbleObject());
    if (!position) {
        return false;
    }
    const engine::Vector2 p = *position;
    const Parts::TobbleSkeletonPart* body =
        Common::TobbleParts::Part(TobbleObject(), TobbleBodyPartsEnum::Body);
    switch (Condition) {
        case LoopConditions::None:
            return true;
        case LoopConditions::TobbleNearWall:
            return SceneBounds::ToWallDir(p, ConditionParam) != 0;
        case LoopConditions::Grounded:
            return SceneBounds::ToFloorAndRoofDir(p, ConditionParam) == -1;
        case LoopConditions::ToCenter:
            // With the centre at 0 and the body at 3, the difference is -3, so the condition holds
            // only for a negative selectedDirection.
            return Sign(SceneBounds::CenterX() - p.x) == Sign(body->selectedDirection);
        case LoopConditions::ToTarget:
            return Sign(SceneBounds::TargetPosition().x - p.x) == Sign(body->selectedDirection);
        case LoopConditions::FarFromLeft:
            // Holds for 0 as well as 1: only the -1 answer counts as near the left wall.
            return SceneBounds::ToWallDir(p, ConditionParam) != -1;
        case LoopConditions::FarFromRight:
            return SceneBounds::ToWallDir(p, ConditionParam) != 1;
        case LoopConditions::GroundedAround:
            return SceneBounds::ToWallDir(p, ConditionParam) != 0 ||
                   SceneBounds::ToFloorAndRoofDir(p, ConditionParam) != 0;
    }
    return false;
}

double TimelineLoopBehaviour::OnExit(double t) {
    // Equal values mean no loop: true with Invert unset loops, and so does false with Invert set,
    // including the false given for a missing Body part.
    if (CheckCondition() == Invert) {
        return t;
    }
    if (needCheckTobbleIsGrounded && (TobbleObject() == nullptr || !TobbleObject()->IsGrounded(false))) {
        return t;
    }
    return Start;
}

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
