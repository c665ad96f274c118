/*
 * Computes the roof's mark limits from the position's y, with the subtraction turned round
 * compared with the floor.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverRoofConfig.h"

#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions {

using Game::Environment::SceneBounds;

Weapons::MinMaxValue BoxDamageReceiverRoofConfig::GetMarkDeltaLimits(const engine::Vector3& position) const {
    // This order keeps delta negative below the roof. With the roof at 5 and y 3, delta is -2, the
    // same as 2 units above the floor.
    const float delta = position.y - SceneBounds::RoofY();
    return {delta + offset, delta - depth + offset};
}

}  // namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions
