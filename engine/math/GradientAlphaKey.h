#pragma once

namespace engine {

// An alpha stop of a Gradient at time 0..1.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alphaValue, float timeValue) : alpha(alphaValue), time(timeValue) {}

    friend constexpr bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

}  // namespace engine
