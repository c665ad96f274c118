#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Controls::Rotation {

// Gives the transform the shortest rotation that takes the world axis onto v (its previous rotation
// plays no part; unlike Transform::SetRight/SetUp, which turn from the current rotation).
void SetAxis(engine::Transform& transform, const engine::Vector3& worldAxis, const engine::Vector2& v);
// Degrees from a to b: the arc cosine of a.b / sqrt(|a|^2 |b|^2) (0 when that root is below 1e-15),
// positive when a.x b.y - a.y b.x >= 0.
float SignedAngle(const engine::Vector2& a, const engine::Vector2& b);
// The z angle brought into 0..360 by adding or subtracting 360.
float CorrectAngleDegrees(float angle);
// The unit vector (zero stays zero).
engine::Vector2 Unit(const engine::Vector2& v);
// The Body part's transform of the current character; nullptr without one.
engine::Transform* CharacterBodyTransform();
// The Body part's position of the current character (nothing without one; `alive` also requires that
// the character is not knocked out).
bool CharacterBodyPosition(engine::Vector2& position, bool alive);

}  // namespace Game::Weapons::Controls::Rotation
