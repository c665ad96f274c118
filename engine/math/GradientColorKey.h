#pragma once

#include "engine/math/Color.h"

namespace engine {

// A colour stop of a Gradient at time 0..1 (the key's alpha is ignored; alpha has its own keys).
struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& colorValue, float timeValue)
        : color(colorValue), time(timeValue) {}

    friend constexpr bool operator==(const GradientColorKey& a, const GradientColorKey& b) {
        return a.color.Equals(b.color) && a.time == b.time;
    }
};

}  // namespace engine
