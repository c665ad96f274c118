/*
 * Computes the left wall's mark limits as horizontal distances relative to the given position,
 * using only its x.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverLeftWallConfig.h"

#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions {

using Game::Environment::SceneBounds;

Weapons::MinMaxValue BoxDamageReceiverLeftWallConfig::GetMarkDeltaLimits(
    const engine::Vector3& position) const {
    // Negative to the right of the wall. With the wall at -10, x -8, offset 0.1 and depth 0.5,
    // delta is -2 and the result is {-1.9, -2.4}.
    const float delta = SceneBounds::LeftX() - position.x;
    return {delta + offset, delta - depth + offset};
}

}  // namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions
