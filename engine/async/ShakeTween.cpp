/*
 * Draws a random path of offsets in Prepare and walks it in Render, blending linearly between
 * neighbouring points and adding the result to the start value. Prepare has to run first, since
 * Render indexes `_points` without checking for an empty list.
 */
#include "engine/async/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/math/Mathf.h"

namespace engine {

ShakeTween::ShakeTween(Getter getter, Setter setter, float duration, const Vector3& strength, int vibrato,
                       float randomness, bool snapping, bool fadeOut)
    : VectorTween(std::move(getter), std::move(setter), duration),
      _strength(strength),
      _vibrato(std::max(1, vibrato)),
      _randomness(std::clamp(randomness, 0.0f, 180.0f)),
      _snapping(snapping),
      _fadeOut(fadeOut) {
    SetDefaultEase(Ease::Linear);
}

void ShakeTween::Prepare() {
    // A vibrato of 10 over 0.5 s gives 5 segments and 6 points. The minimum of 2 leaves at least
    // one point between the zero ends.
    const int count = std::max(2, static_cast<int>(std::lround(_vibrato * Duration())));
    _points.assign(static_cast<std::size_t>(count) + 1, Vector3{});
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < count; ++i) {
        angle += 180.0f + Random::Range(-_randomness, _randomness);
        // With 5 segments the inner points are scaled by 0.8, 0.6, 0.4 and 0.2.
        const float falloff = _fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        const float radians = angle * Mathf::Deg2Rad;
        Vector3 offset(_strength.x * std::cos(radians), _strength.y * std::sin(radians),
                       _strength.z * (i % 2 == 0 ? 1.0f : -1.0f));
        offset = offset * falloff;
        if (_snapping) {
            offset = Vector3(std::round(offset.x), std::round(offset.y), std::round(offset.z));
        }
        _points[static_cast<std::size_t>(i)] = offset;
    }
}

void ShakeTween::Render(float eased, int) {
    const float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(_points.size() - 1);
    // Capped so that `k + 1` stays valid: at full progress over 5 segments, `k` is 4 and `f` is 1,
    // which lands on the final zero offset.
    const std::size_t k = std::min(static_cast<std::size_t>(along), _points.size() - 2);
    const float f = along - static_cast<float>(k);
    Write(Start() + _points[k] + (_points[k + 1] - _points[k]) * f);
}

}  // namespace engine
