/*
 * Gives 3D vectors by-value arithmetic, tolerant and exact comparison, and geometric helpers built
 * on Dot and Cross. Short operations are inline; the ones with branches or several steps are
 * defined out of line. The binary + and - and the scalar * and / copy an operand and apply the
 * compound operator to it, so changing += changes + as well. Lerp and ProjectOnPlane likewise hand
 * on to LerpUnclamped and Project. Reflect expects a unit normal, while Project divides the length
 * out itself.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A 3D float vector: positions, scales, Euler angles and axes of transforms. x right, y up, z forward
// (into the screen); Cross uses the usual component formula, so Cross(Right, Up) == Forward.
// Converts implicitly to and from Vector2 (z dropped / z = 0), as transform code mixes the two freely.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Taken from Vector2, so both types agree on what counts as equal or too short.
    static constexpr float kEqualitySqrTolerance = Vector2::kEqualitySqrTolerance;
    static constexpr float kNormalizeEpsilon = Vector2::kNormalizeEpsilon;

    constexpr Vector3() = default;
    // With z left out, {x, y} builds a vector in the plane z = 0.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)
    // Drops z without a cast. As both directions are implicit, a +, - or == with one operand of
    // each type is ambiguous and needs one side converted by hand.
    constexpr operator Vector2() const { return {x, y}; }             // NOLINT(google-explicit-constructor)

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Component 0..2; any other index throws IndexOutOfRangeException.
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector, or zero when the length is 1e-5 or less.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }
    // Stricter than ==: x values of 0 and 0.000001 are equal there but not here.
    constexpr bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr Vector3& operator-=(const Vector3& o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
    constexpr Vector3& operator*=(float s) { return x *= s, y *= s, z *= s, *this; }
    constexpr Vector3& operator/=(float s) { return x /= s, y /= s, z /= s, *this; }
    friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return a *= s; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return a *= s; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return a /= s; }
    // Within (1e-5)^2 squared distance.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        // Not transitive: two steps of 8e-6 each pass, yet their ends, 1.6e-5 apart, do not
        // compare equal.
        return (a - b).SqrMagnitude() < kEqualitySqrTolerance;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Swapping the arguments flips the sign, and parallel vectors give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        // Goes past the ends: from 2 to 4, t = 1.5 gives 5, where Lerp stops at 4.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // The normal must have length 1: (1, -1, 0) off Up gives (1, 1, 0), while a longer normal
        // overstates the turn.
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // Removes the part along the normal: (3, 4, 0) with normal (0, 2, 0) leaves (3, 0, 0).
        return v - Project(v, planeNormal);
    }
    // Unsigned angle in degrees, 0..180; 0 when |from| * |to| < 1e-15.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle with the sign of Dot(axis, Cross(from, to)) (positive for zero).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Call once per step with the same currentVelocity variable; start it at zero for a move from
    // rest.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

}  // namespace engine
