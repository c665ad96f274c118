#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// A colour of four bytes (textures, vertex colours, packed colour text). From a float colour each
// channel is clamped to [0, 1], multiplied by 255 and rounded to the nearest byte, halves to even.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    explicit Color32(const Color& c);

    // The byte of one float channel: clamp to [0, 1], times 255, round half to even.
    static std::uint8_t ToByte(float channel);

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    // t clamped to 0..1; each channel truncated towards zero.
    static Color32 Lerp(const Color32& x, const Color32& y, float t);
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t);
};

}  // namespace engine
