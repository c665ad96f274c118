#pragma once

#include <vector>

#include "engine/async/VectorTween.h"

namespace engine {

// Shakes a vector (a position or angles) about its start value and leaves it there at the end: it
// passes through `vibrato` random points per second, each about opposite the last one (turned by up
// to `randomness` degrees in the x/y plane), at `strength` per axis, falling off to nothing over the
// duration when `fadeOut`, rounded to whole units when `snapping`. Runs linearly unless eased.
// Made by Tweens::ShakePosition and Tweens::ShakeRotation.
class ShakeTween final : public VectorTween {
public:
    ShakeTween(Getter getter, Setter setter, float duration, const Vector3& strength, int vibrato,
               float randomness, bool snapping, bool fadeOut);

protected:
    void Prepare() override;
    void Render(float eased, int loop) override;

private:
    Vector3 _strength;
    int _vibrato;
    float _randomness;
    bool _snapping;
    bool _fadeOut;
    std::vector<Vector3> _points;  // offsets from the start; the first and the last are zero
};

}  // namespace engine
