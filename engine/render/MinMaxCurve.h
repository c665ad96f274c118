#pragma once

#include "engine/math/AnimationCurve.h"

namespace engine {

enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };

// A particle value given as a constant, a random pick between two constants, a curve over the
// normalised lifetime or a random blend of two curves; curves are scaled by the multiplier.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant)  // NOLINT(google-explicit-constructor): assignments read like the numbers
        : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}

    float Constant() const noexcept { return constantMax; }
    void SetConstant(float value) noexcept { constantMin = constantMax = value; }
    // For constants the value itself; for curves the scale applied to them.
    float Multiplier() const noexcept;
    void SetMultiplier(float value) noexcept;
    // `t` is the normalised time (0..1), `random` a per-particle value in 0..1.
    float Evaluate(float t, float random = 1.0f) const;
};

}  // namespace engine
