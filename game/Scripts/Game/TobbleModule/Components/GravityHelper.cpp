/*
 * Sets the physics world's gravity from WorldScale's value rather than the current one, so
 * repeated turns do not add up.
 */
#include "game/Scripts/Game/TobbleModule/Components/GravityHelper.h"

#include "engine/physics2d/Physics2D.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"

namespace Game::TobbleModule::Components {

engine::Vector2 GravityHelper::DefaultGravity() {
    return Common::Physics2D::WorldScale::Gravity();
}

void GravityHelper::SetGravityDirection(const engine::Vector2& direction) {
    // The direction is not normalised: with a default length of 20, (1, 0) gives (20, 0), but
    // (0.5, 0) gives (10, 0).
    engine::Physics2D::SetGravity(direction * DefaultGravity().Magnitude());
}

void GravityHelper::ResetGravity() {
    engine::Physics2D::SetGravity(DefaultGravity());
}

}  // namespace Game::TobbleModule::Components
