/*
 * Gives four-component vectors the same by-value arithmetic and comparison rules as the smaller
 * float types. w is treated like the other three components, so it counts in lengths, dot products
 * and equality. The binary + and - copy their left operand and apply the compound operator to it.
 * Lerp limits t and passes on to LerpUnclamped.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A 4D float vector (shader parameters and packed settings). Conversions from and to the smaller
// vectors are explicit, so overloads taking Vector2 and Vector3 stay unambiguous.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Shared with Vector2, so the types keep one tolerance.
    static constexpr float kEqualitySqrTolerance = Vector2::kEqualitySqrTolerance;
    static constexpr float kNormalizeEpsilon = Vector2::kNormalizeEpsilon;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue = 0.0f, float wValue = 0.0f)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // w is not set here and keeps its default of 0.
    constexpr explicit Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr explicit Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    // Discards w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6).
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Component 0..3; any other index throws IndexOutOfRangeException.
    float operator[](int index) const;
    float& operator[](int index);

    // One() gives 4, so its length is 2 and Normalized() returns 0.5 in each component.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }
    // Exact, so a NaN component makes a vector unequal even to itself.
    constexpr bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(const Vector4& o) { return x += o.x, y += o.y, z += o.z, w += o.w, *this; }
    constexpr Vector4& operator-=(const Vector4& o) { return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this; }
    constexpr Vector4& operator*=(float s) { return x *= s, y *= s, z *= s, w *= s, *this; }
    constexpr Vector4& operator/=(float s) { return x /= s, y /= s, z /= s, w /= s, *this; }
    friend constexpr Vector4 operator+(Vector4 a, const Vector4& b) { return a += b; }
    friend constexpr Vector4 operator-(Vector4 a, const Vector4& b) { return a -= b; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return a *= s; }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return a *= s; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return a /= s; }
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // The four squared differences are summed: 6e-6 in each component gives 1.44e-10 and
        // fails, though one alone would pass.
        return (a - b).SqrMagnitude() < kEqualitySqrTolerance;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // A t outside 0..1 extrapolates: from 2 to 4, t = -0.5 gives 1.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    // Lands on target once the remaining distance is within maxDistanceDelta.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
};

}  // namespace engine
