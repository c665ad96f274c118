#pragma once

#include "engine/math/Vector2.h"

namespace Common::Physics2D {

// The size of the game's world, in one place. The main camera shows 2 x CameraSize units of height;
// everything the arena holds (the arena itself, the character, its joints, the weapons) is laid out
// in "design units" of a camera of DesignCameraSize and multiplied by Length when it is built.
// Gravity scales with the lengths so that a fall across the screen takes the same time at any scale:
// with lengths x k and time unchanged, speeds, accelerations, forces and impulses scale by k, rotational
// inertias and torques by k^2; masses, angles, spring frequencies and damping ratios stay.
struct WorldScale {
    // The camera size the layouts were drawn for.
    static constexpr float DesignCameraSize = 5.0f;
    // The main camera's orthographic size (half its height in world units).
    static constexpr float CameraSize = 20.0f;
    // Lengths, speeds, accelerations, forces and impulses.
    static constexpr float Length = CameraSize / DesignCameraSize;
    // Rotational inertias and torques.
    static constexpr float Rotational = Length * Length;
    // Pixels per world unit of the shape sprites drawn in the world (content/Resources/Sprites/Character,
    // Damage and Weapons): 100 per design unit, so they keep their pixels on screen at any scale.
    static constexpr float SpritePixelsPerUnit = 100.0f / Length;
    // Earth's pull in design units.
    static constexpr float DesignGravity = -9.81f;

    // The world's gravity at this scale.
    static engine::Vector2 Gravity() { return {0.0f, DesignGravity * Length}; }
};

}  // namespace Common::Physics2D
