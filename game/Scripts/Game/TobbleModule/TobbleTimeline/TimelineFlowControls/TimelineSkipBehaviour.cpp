/*
 * Decides whether entering a skip clip sends the playhead to its end, by testing the character's
 * place or footing against Invert.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineSkipBehaviour.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobbleParts.h"

namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls {

using Environment::SceneBounds;

bool TimelineSkipBehaviour::CheckCondition() const {
    const std::optional<engine::Vector2> position = Common::TobbleParts::BodyPosition(TobbleObject());
    // The zero vector is only a filler; the cases that use p test position first.
    const engine::Vector2 p = position.value_or(engine::Vector2(0.0f, 0.0f));
    switch (Condition) {
        case SkipConditions::TobbleNearWall:
            return position && SceneBounds::ToWallDir(p, ConditionParam) != 0;
        case SkipConditions::TobbleInLeftSector:
            // A body exactly on the boundary belongs to the left sector, so the two sector tests
            // never both hold.
            return position && p.x <= SceneBounds::SectorX(ConditionParam);
        case SkipConditions::TobbleInRightSector:
            return position && p.x > SceneBounds::SectorX(ConditionParam);
        case SkipConditions::Grounded:
            // Needs the character but no Body position.
            return TobbleObject() != nullptr && TobbleObject()->IsGrounded(true);
    }
    throw engine::ArgumentOutOfRangeException("Condition", std::to_string(static_cast<int>(Condition)));
}

double TimelineSkipBehaviour::OnEnter(double t) {
    // A false condition with Invert set also jumps, so an inverted position test skips the clip
    // when the Body part is missing.
    return CheckCondition() != Invert ? End : t;
}

}  // namespace Game::TobbleModule::TobbleTimeline::TimelineFlowControls
