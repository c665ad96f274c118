#pragma once

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {

enum class ParticleSystemGradientMode { Color, Gradient, TwoColors, TwoGradients };

// A particle colour: fixed, a random pick between two colours, or a gradient over the normalised
// lifetime (or a random blend of two).
struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    engine::Color colorMin = engine::Color::White();
    engine::Color color = engine::Color::White();  // the fixed colour, and the maximum of two
    engine::Gradient gradientMin;
    engine::Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(const engine::Color& c)  // NOLINT(google-explicit-constructor)
        : colorMin(c), color(c) {}
    MinMaxGradient(const engine::Color& min, const engine::Color& max)
        : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), color(max) {}
    MinMaxGradient(const engine::Gradient& g)  // NOLINT(google-explicit-constructor)
        : mode(ParticleSystemGradientMode::Gradient), gradient(g) {}

    engine::Color Evaluate(float t, float random = 1.0f) const;
};

}  // namespace engine
