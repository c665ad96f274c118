#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Delegate.h"
#include "engine/math/AnimationCurve.h"

namespace Common::EasingFunctions {

// The easing curves animations pick by name: each maps (start, end, progress) to a value between, so a
// move can start slowly, overshoot, bounce or spring. The animation futures look a curve up once, when
// they are made, and call it per axis per frame. Pure single-precision arithmetic; only CustomCurve
// reads shared state (the settable AnimationCurve), so every curve may be called from any thread.
class EasingFunction {
public:
    enum class Ease : std::int32_t {
        EaseInQuad = 0,
        EaseOutQuad = 1,
        EaseInOutQuad = 2,
        EaseInCubic = 3,
        EaseOutCubic = 4,
        EaseInOutCubic = 5,
        EaseInQuart = 6,
        EaseOutQuart = 7,
        EaseInOutQuart = 8,
        EaseInQuint = 9,
        EaseOutQuint = 10,
        EaseInOutQuint = 11,
        EaseInSine = 12,
        EaseOutSine = 13,
        EaseInOutSine = 14,
        EaseInExpo = 15,
        EaseOutExpo = 16,
        EaseInOutExpo = 17,
        EaseInCirc = 18,
        EaseOutCirc = 19,
        EaseInOutCirc = 20,
        Linear = 21,
        Spring = 22,
        EaseInBounce = 23,
        EaseOutBounce = 24,
        EaseInOutBounce = 25,
        EaseInBack = 26,
        EaseOutBack = 27,
        EaseInOutBack = 28,
        EaseInElastic = 29,
        EaseOutElastic = 30,
        EaseInOutElastic = 31,
        CustomCurve = 32,
        Punch = 33,
    };

    // (start, end, value) -> float; the same shape serves the curves and their derivatives.
    using Function = engine::Delegate<float(float, float, float)>;

    static constexpr float NATURAL_LOG_OF_2 = 0.6931472f;

    // A new function object for the curve of that name; empty for a value outside the enumeration.
    static Function GetEasingFunction(Ease easingFunction);
    // The derivative of the curve; empty for CustomCurve and for values outside the enumeration.
    static Function GetEasingFunctionDerivative(Ease easingFunction);

    // The curve CustomCurve follows; none unless a caller sets one.
    static std::shared_ptr<const engine::AnimationCurve> AnimationCurve();
    static void SetAnimationCurve(std::shared_ptr<const engine::AnimationCurve> curve);

    static float Linear(float start, float end, float value);
    static float Spring(float start, float end, float value);
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);
    static float CustomCurve(float start, float end, float value);
    // A decaying oscillation around 0 that ignores start and end inside (0, 1); start outside.
    static float Punch(float start, float end, float value);

    // Rates of change: per unit of value for one-piece curves, per unit of doubled progress for the
    // in-out curves that double it (half the rate per unit of value).
    static float LinearD(float start, float end, float value);
    static float SpringD(float start, float end, float value);
    static float EaseInQuadD(float start, float end, float value);
    static float EaseOutQuadD(float start, float end, float value);
    static float EaseInOutQuadD(float start, float end, float value);
    static float EaseInCubicD(float start, float end, float value);
    static float EaseOutCubicD(float start, float end, float value);
    static float EaseInOutCubicD(float start, float end, float value);
    static float EaseInQuartD(float start, float end, float value);
    static float EaseOutQuartD(float start, float end, float value);
    static float EaseInOutQuartD(float start, float end, float value);
    static float EaseInQuintD(float start, float end, float value);
    static float EaseOutQuintD(float start, float end, float value);
    static float EaseInOutQuintD(float start, float end, float value);
    static float EaseInSineD(float start, float end, float value);
    static float EaseOutSineD(float start, float end, float value);
    static float EaseInOutSineD(float start, float end, float value);
    static float EaseInExpoD(float start, float end, float value);
    static float EaseOutExpoD(float start, float end, float value);
    static float EaseInOutExpoD(float start, float end, float value);
    static float EaseInCircD(float start, float end, float value);
    static float EaseOutCircD(float start, float end, float value);
    static float EaseInOutCircD(float start, float end, float value);
    static float EaseInBounceD(float start, float end, float value);
    static float EaseOutBounceD(float start, float end, float value);
    static float EaseInOutBounceD(float start, float end, float value);
    static float EaseInBackD(float start, float end, float value);
    static float EaseOutBackD(float start, float end, float value);
    static float EaseInOutBackD(float start, float end, float value);
    static float EaseInElasticD(float start, float end, float value);
    static float EaseOutElasticD(float start, float end, float value);
    static float EaseInOutElasticD(float start, float end, float value);
    static float PunchD(float start, float end, float value);
};

}  // namespace Common::EasingFunctions
