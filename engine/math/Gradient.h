#pragma once

#include <vector>

#include "engine/math/GradientAlphaKey.h"
#include "engine/math/GradientColorKey.h"

namespace engine {

// A colour ramp over 0..1 for line and trail colours, progress bars and colour schemes: colour keys
// and alpha keys, each blended linearly between neighbouring keys and held beyond the end keys.
// A new gradient is opaque white (white at 0 and 1, alpha 1 at 0 and 1).
class Gradient {
public:
    Gradient();
    Gradient(const std::vector<GradientColorKey>& colorKeys, const std::vector<GradientAlphaKey>& alphaKeys);

    // The colour at time (clamped to 0..1): rgb from the colour keys, alpha from the alpha keys.
    // Without colour keys rgb is white; without alpha keys alpha is 1.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    // Keys in any order; they are kept sorted by time (equal times keep their given order).
    void SetColorKeys(const std::vector<GradientColorKey>& keys);
    void SetAlphaKeys(const std::vector<GradientAlphaKey>& keys);
    void SetKeys(const std::vector<GradientColorKey>& colorKeys,
                 const std::vector<GradientAlphaKey>& alphaKeys) {
        SetColorKeys(colorKeys);
        SetAlphaKeys(alphaKeys);
    }

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace engine
