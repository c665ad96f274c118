#pragma once

#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider2D;
}

namespace engine::physics2d {

// Conversions between the engine's vectors (degrees at the API) and Box2D's (radians).
inline b2Vec2 ToB2(const Vector2& v) noexcept {
    return {v.x, v.y};
}
inline b2Vec2 ToB2(const Vector3& v) noexcept {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) noexcept {
    return {v.x, v.y};
}
inline float ToRadians(float degrees) noexcept {
    return degrees * Mathf::Deg2Rad;
}
inline float ToDegrees(float radians) noexcept {
    return radians * Mathf::Rad2Deg;
}

// The z turn of a rotation in radians, as Box2D takes it (2D rotations are turns about z only).
inline float ZRadians(const Quaternion& rotation) noexcept {
    return 2.0f * std::atan2(rotation.z, rotation.w);
}
inline float ZDegrees(const Quaternion& rotation) noexcept {
    return ToDegrees(ZRadians(rotation));
}

// The collider that made a fixture: every fixture's user data holds its owner.
inline Collider2D* ColliderOf(const b2Fixture* fixture) noexcept {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

}  // namespace engine::physics2d
