/*
 * Gives integer coordinates their own arithmetic, and crosses to and from float vectors by an
 * explicit cast or a named rounding function. Operators return new values and leave their operands
 * alone. Lengths and distances are summed in int and turned into float just before the square
 * root.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

// A 2D integer vector: grid cells, pixel sizes and screen coordinates. Exact equality.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int xValue, int yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    // The sum stays in int: components up to 32767 in size keep it within a signed 32-bit result.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }
    // A float holds every whole number only up to 16777216, so larger coordinates may round.
    constexpr explicit operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr Vector2Int operator-() const { return {-x, -y}; }
    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
        return {a.x - b.x, a.y - b.y};
    }
    // Component by component, not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) {
        return {a.x * b.x, a.y * b.y};
    }
    friend constexpr Vector2Int operator*(const Vector2Int& a, int s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2Int operator*(int s, const Vector2Int& a) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;

    static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).Magnitude(); }
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Component-wise conversions with the usual rounding rules (RoundToInt rounds halves to even).
    static Vector2Int FloorToInt(const Vector2& v) {
        // Rounds towards negative infinity, unlike a cast: (-0.5, 1.5) gives (-1, 1), where a cast
        // gives (0, 1).
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(const Vector2& v) {
        // (0.5, 1.5) gives (0, 2).
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }
};

}  // namespace engine
