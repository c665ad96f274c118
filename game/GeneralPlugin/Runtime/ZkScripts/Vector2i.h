#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

// An integer 2D vector with a Manhattan distance and a text form "x  y" (two spaces) that reads
// back. Plain value.
struct Vector2i {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}
    // Two integers separated by spaces; anything else (also an empty text) is (0, 0), and a piece
    // that is not a number counts as 0.
    explicit Vector2i(std::string_view text);

    static constexpr Vector2i zero() { return {0, 0}; }
    static constexpr Vector2i one() { return {1, 1}; }
    static constexpr Vector2i left() { return {-1, 0}; }
    static constexpr Vector2i right() { return {1, 0}; }
    static constexpr Vector2i up() { return {0, 1}; }
    static constexpr Vector2i down() { return {0, -1}; }

    engine::Vector3 ConvertToV3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }
    static std::int32_t Distance(const Vector2i& first, const Vector2i& second);

    friend constexpr bool operator==(const Vector2i&, const Vector2i&) = default;
    // Wraps around on overflow, as 32-bit integer arithmetic does.
    friend constexpr Vector2i operator+(const Vector2i& a, const Vector2i& b) {
        return {Wrap(static_cast<std::int64_t>(a.x) + b.x), Wrap(static_cast<std::int64_t>(a.y) + b.y)};
    }

    bool Equals(const std::any& other) const;

    static constexpr std::int32_t Wrap(std::int64_t value) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    }
    std::int32_t GetHashCode() const { return x ^ y; }
    std::string ToString() const;
};
