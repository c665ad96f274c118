/*
 * Resolves a particle value from its mode. Multiplier and SetMultiplier act on the constants
 * themselves in the constant modes and on curveMultiplier in the curve modes, so Evaluate applies
 * that scale to curves alone.
 */
#include "engine/render/MinMaxCurve.h"

namespace engine {

float MinMaxCurve::Multiplier() const noexcept {
    return mode == ParticleSystemCurveMode::Constant || mode == ParticleSystemCurveMode::TwoConstants
               ? constantMax
               : curveMultiplier;
}

void MinMaxCurve::SetMultiplier(float value) noexcept {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            constantMin = constantMax = value;
            break;
        // constantMin goes first because it needs the old constantMax: bounds 2 and 4 set to 8
        // become 4 and 8. A zero maximum has no ratio, so both bounds become the value.
        case ParticleSystemCurveMode::TwoConstants:
            // Keep the ratio between the bounds.
            constantMin = constantMax != 0.0f ? constantMin * value / constantMax : value;
            constantMax = value;
            break;
        default:
            curveMultiplier = value;
    }
}

float MinMaxCurve::Evaluate(float t, float random) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constantMax;
        case ParticleSystemCurveMode::TwoConstants:
            return constantMin + (constantMax - constantMin) * random;
        case ParticleSystemCurveMode::Curve:
            return curveMax.Evaluate(t) * curveMultiplier;
        // Blends, then scales: 1 and 3 at random 0.25 with multiplier 2 give 3.
        case ParticleSystemCurveMode::TwoCurves: {
            const float a = curveMin.Evaluate(t);
            const float b = curveMax.Evaluate(t);
            return (a + (b - a) * random) * curveMultiplier;
        }
    }
    return constantMax;
}

}  // namespace engine
