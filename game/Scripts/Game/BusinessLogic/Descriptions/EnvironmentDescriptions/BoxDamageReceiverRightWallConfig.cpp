/*
 * Computes the right wall's mark limits from the position's x, with the subtraction turned round
 * compared with the left wall.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverRightWallConfig.h"

#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions {

using Game::Environment::SceneBounds;

Weapons::MinMaxValue BoxDamageReceiverRightWallConfig::GetMarkDeltaLimits(
    const engine::Vector3& position) const {
    // This order keeps delta negative on the arena's side of the wall. With the wall at 10 and x
    // 8, delta is -2, the same as 2 units from the left wall.
    const float delta = position.x - SceneBounds::RightX();
    return {delta + offset, delta - depth + offset};
}

}  // namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions
