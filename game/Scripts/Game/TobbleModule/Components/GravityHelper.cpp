#include "game/Scripts/Game/TobbleModule/Components/GravityHelper.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace Game::TobbleModule::Components {

engine::Vector2 GravityHelper::DefaultGravity() {
    return engine::PhysicsWorld2D::Settings{}.gravity;
}

void GravityHelper::SetGravityDirection(const engine::Vector2& direction) {
    engine::Physics2D::SetGravity(direction * DefaultGravity().Magnitude());
}

void GravityHelper::ResetGravity() {
    engine::Physics2D::SetGravity(DefaultGravity());
}

}  // namespace Game::TobbleModule::Components
