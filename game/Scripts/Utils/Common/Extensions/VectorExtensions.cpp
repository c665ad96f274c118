/*
 * Sphere, circle and cone tests and conversions between directions and degrees. Angles are turned
 * into radians just for the trigonometric calls, and InCone and DirTo share Unit, so coinciding
 * points give a zero direction instead of a division by zero.
 */
#include "game/Scripts/Utils/Common/Extensions/VectorExtensions.h"

#include <cmath>
#include <numbers>

namespace Tarrowen::GameUtils::Misc {

namespace {
constexpr float Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float Deg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

engine::Vector3 VectorExtensions::Unit(const engine::Vector3& v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : engine::Vector3::Zero();
}

bool VectorExtensions::InSphere(const engine::Vector3& point, const engine::Vector3& center, float radius) {
    return (point - center).SqrMagnitude() <= radius * radius;
}

bool VectorExtensions::InCircle(const engine::Vector2& point, const engine::Vector2& center, float radius) {
    return (point - center).SqrMagnitude() <= radius * radius;
}

bool VectorExtensions::InCone(const engine::Vector3& point, const engine::Vector3& apex,
                              const engine::Vector3& direction, float angle) {
    // `angle` is the full opening, so 60 accepts up to 30 degrees off the axis. The apex itself
    // yields a dot product of 0.
    return std::cos(angle * 0.5f * Rad) <= engine::Vector3::Dot(direction, Unit(point - apex));
}

float VectorExtensions::Yaw(const engine::Vector3& v) {
    return std::atan2(v.z, v.x) * Deg;
}

float VectorExtensions::Pitch(const engine::Vector3& v) {
    // Needs a unit vector: a y beyond 1 or -1 gives NaN.
    return std::asin(v.y) * Deg;
}

engine::Vector3 VectorExtensions::FromYawPitch(float yaw, float pitch) {
    const float y = yaw * Rad;
    const float p = pitch * Rad;
    // Yaw 90 with pitch 0 gives (1, 0, 0); a pitch of 30 gives y = -0.5.
    return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

engine::Vector3 VectorExtensions::FromYaw(float yaw) {
    const float y = yaw * Rad;
    return {std::sin(y), 0.0f, std::cos(y)};
}

engine::Vector3 VectorExtensions::DirTo(const engine::Vector3& from, const engine::Vector3& target) {
    return Unit(target - from);
}

}  // namespace Tarrowen::GameUtils::Misc
