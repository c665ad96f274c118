/*
 * Writes the start value plus `punch` scaled by a sine wave that fades linearly to nothing at the
 * end.
 */
#include "engine/async/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

PunchTween::PunchTween(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato,
                       float elasticity)
    : VectorTween(std::move(getter), std::move(setter), duration),
      _punch(punch),
      _vibrato(std::max(1, vibrato)),
      _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
    SetDefaultEase(Ease::Linear);
}

void PunchTween::Render(float eased, int) {
    const float t = std::clamp(eased, 0.0f, 1.0f);
    // A whole number of swings, at least one: vibrato 10 over 0.3 seconds gives 3.
    const float swings = std::max(1.0f, std::round(static_cast<float>(_vibrato) * Duration()));
    float wave = std::sin(3.14159265f * 2.0f * swings * t);
    // An elasticity of 0 flattens the backward half of each swing.
    if (wave < 0.0f) {
        wave *= _elasticity;
    }
    Write(Start() + _punch * (wave * (1.0f - t)));
}

}  // namespace engine
