#pragma once

#include "engine/math/Color.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"

namespace Content {

// The arena templates the arena records name. "Arenas/DefaultArena" (arena 0): a background and a
// floor slab drawn as shape sprites, the arena root with its fade sprite, the scene bounds (respawn
// and target points) and the world bounds, whose markers "Ground", "Walls" (left and right) and
// "Roof" carry the box colliders the character stands on and bounces off, with four corner objects.
// Each side carries a BoxDamageReceiver with its side config; the corners' trigger zones keep side
// marks out of the corners.
//
// The template is laid out in the arena's own units: the arena scales itself by aspect / 1.3333 *
// 0.85 and stands its root on the camera's bottom edge, so a template 2 * camera size * 1.3333 / 0.85
// units wide fills the window's width at every aspect; the background is tall enough for a portrait
// window. Sizes are written in design units (WorldScale) and multiplied by WorldScale::Length.
class ArenaContent {
public:
    static constexpr const char* DefaultArenaTemplate = "Arenas/DefaultArena";
    // Width of the arena in its own units (the window's width once scaled).
    static constexpr float Width = 2.0f * Common::Physics2D::WorldScale::CameraSize * 1.3333f / 0.85f;
    // How deep into the floor and into a wall side marks may sit (world units), and the size of
    // the corner zones where none may go (arena units).
    static constexpr float FloorMarkDepth = 0.4f * Common::Physics2D::WorldScale::Length;
    static constexpr float WallMarkDepth = 0.1f * Common::Physics2D::WorldScale::Length;
    static constexpr float CornerZoneSize = 1.0f * Common::Physics2D::WorldScale::Length;

    static engine::Color BackgroundColor() { return {0.93f, 0.86f, 0.72f, 1.0f}; }
    static engine::Color FloorColor() { return {0.36f, 0.62f, 0.3f, 1.0f}; }
    static engine::Color WallColor() { return {0.55f, 0.42f, 0.3f, 1.0f}; }

    static void Register();
};

}  // namespace Content
