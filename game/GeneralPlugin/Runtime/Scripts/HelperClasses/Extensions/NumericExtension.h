#pragma once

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
};
