/*
 * Computes the floor's mark limits as vertical distances relative to the given position, not as
 * world heights.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverGroundConfig.h"

#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions {

using Game::Environment::SceneBounds;

Weapons::MinMaxValue BoxDamageReceiverGroundConfig::GetMarkDeltaLimits(
    const engine::Vector3& position) const {
    // Negative above the floor. With the floor at 0, y 2, offset 0.1 and depth 0.5, delta is -2
    // and the result is {-1.9, -2.4}.
    const float delta = SceneBounds::FloorY() - position.y;
    return {delta + offset, delta - depth + offset};
}

}  // namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions
