#pragma once

#include <cstdint>

namespace engine {

// How a body moves: by forces (dynamic), by its velocity only (kinematic) or not at all (static).
enum class RigidbodyType2D : std::uint8_t { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force applies over the step (mass-aware); Impulse changes the momentum at once.
enum class ForceMode2D : std::uint8_t { Force = 0, Impulse = 1 };

// Axes a body may not move along; the bit values are the ones content stores.
enum class RigidbodyConstraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// Angle range of a hinge, in degrees, relative to the pose at which the joint was made.
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
};

// Travel range of a slider along its axis, in world units.
struct JointTranslationLimits2D {
    float min = 0.0f;
    float max = 0.0f;
};

// A joint motor: target speed (degrees per second for hinges, units per second for sliders) and the
// largest torque or force it may use to reach it.
struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

}  // namespace engine
