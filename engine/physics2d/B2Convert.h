#pragma once

#include <box2d/b2_math.h>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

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

}  // namespace engine::physics2d
