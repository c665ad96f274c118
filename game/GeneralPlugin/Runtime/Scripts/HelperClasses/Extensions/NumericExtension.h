#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Bounds for comparable values (colour shifts, clamped list inserts).
class NumericExtension {
public:
    // `min` is tested first, so with min > max a value below min gives min and any other gives max.
    template <class T>
    static T Clamp(const T& value, const T& min, const T& max) {
        if (value < min) {
            return min;
        }
        if (value <= max) {
            return value;
        }
        return max;
    }

    // `value` truncated toward zero to `tail` decimal places (1.239 -> 1.23, -1.239 -> -1.23). A
    // scaled value outside the 32-bit range (or NaN) truncates to the smallest int, as the
    // processor's conversion does, instead of being undefined.
    static float Cut(float value, int tail) {
        const float scale = std::pow(10.0f, static_cast<float>(tail));
        const float scaled = value * scale;
        const bool fits = scaled > -2147483648.0f && scaled < 2147483648.0f;
        const std::int32_t truncated =
            fits ? static_cast<std::int32_t>(scaled) : std::numeric_limits<std::int32_t>::min();
        return static_cast<float>(truncated) / scale;
    }

    static bool IsEven(int value) { return (value & 1) == 0; }
    static bool IsOdd(int value) { return (value & 1) != 0; }
};
