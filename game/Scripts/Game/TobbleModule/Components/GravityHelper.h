#pragma once

#include "engine/math/Vector2.h"

namespace Game::TobbleModule::Components {

// Turns the world's 2D gravity and puts it back. The default is the game's gravity at its world
// scale (WorldScale::Gravity, which the start-up gives the world), not whatever the world has when
// the helper is first used (the tilt or a side change may have turned it by then).
class GravityHelper {
public:
    static engine::Vector2 DefaultGravity();
    // Gravity becomes the unit direction times the default gravity's length.
    static void SetGravityDirection(const engine::Vector2& direction);
    static void ResetGravity();
};

}  // namespace Game::TobbleModule::Components
