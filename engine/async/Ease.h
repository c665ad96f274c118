#pragma once

#include <cstdint>
#include <limits>

namespace engine {

class AnimationCurve;

// Easing curves for tweens. OutQuad is the default of every tween (sequences run linear). Back,
// elastic and flash eases take a parameter: the overshoot (back, default 1.70158), the amplitude
// (elastic, default 1) or the number of flashes (flash, default none: the plain curve), and elastic
// a period (default 0.3).
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Custom,  // an AnimationCurve over 0..1
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

// Evaluates the curves: 0 at t = 0, 1 at t = 1; back and elastic overshoot in between.
class Easing {
public:
    // `parameter` and `period` at NaN take each ease's default.
    static float Evaluate(Ease ease, float t, float parameter,
                          float period = std::numeric_limits<float>::quiet_NaN());
    static float Evaluate(Ease ease, float t);
    static float Evaluate(const AnimationCurve& curve, float t);
};

}  // namespace engine
