#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// A 2D float vector (positions, directions and velocities in the arena plane). Plain value type;
// == compares within the engine's vector tolerance, Equals compares exactly.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Squared distance below which two vectors count as equal: (1e-5)^2.
    static constexpr float kEqualitySqrTolerance = 9.99999944e-11f;
    // Lengths at or below this normalise to zero.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Component 0 or 1; any other index throws IndexOutOfRangeException.
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }
    constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(const Vector2& o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(const Vector2& o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
    constexpr Vector2& operator/=(float s) { return x /= s, y /= s, *this; }
    friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
    // Component-wise product, as the game uses it for scaling.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return a *= s; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return a *= s; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return a /= s; }
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        return (a - b).SqrMagnitude() < kEqualitySqrTolerance;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product: positive when b lies counter-clockwise of a.
    static constexpr float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Steps from current towards target by at most maxDistanceDelta, landing exactly on it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle in degrees, 0..180; 0 when |from| * |to| < 1e-15.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive when to lies counter-clockwise of from (Cross >= 0).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

}  // namespace engine
