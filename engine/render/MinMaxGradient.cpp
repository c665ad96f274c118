/*
 * Picks a particle's colour by mode; only the gradient modes read `t`, and only the two-value
 * modes read `random`.
 */
#include "engine/render/MinMaxGradient.h"

namespace engine {

engine::Color MinMaxGradient::Evaluate(float t, float random) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color:
            return color;
        // A `random` of 0 gives colorMin and 1, the default, gives color.
        case ParticleSystemGradientMode::TwoColors:
            return engine::Color::Lerp(colorMin, color, random);
        case ParticleSystemGradientMode::Gradient:
            return gradient.Evaluate(t);
        case ParticleSystemGradientMode::TwoGradients:
            return engine::Color::Lerp(gradientMin.Evaluate(t), gradient.Evaluate(t), random);
    }
    return color;
}

}  // namespace engine
