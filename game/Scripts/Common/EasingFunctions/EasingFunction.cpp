/*
 * Maps a progress value, normally 0 to 1, onto a number along a chosen easing shape. Apart from
 * Punch, the curves scale a unit shape by the change end - start, and each curve except
 * CustomCurve has a D function giving its rate. GetEasingFunction and GetEasingFunctionDerivative
 * turn an Ease value into the matching function, so a new shape needs a case in both switches. The
 * only shared state is the curve that SetAnimationCurve stores and CustomCurve samples. Linear and
 * Spring clamp progress, CustomCurve clamps its sample, Punch returns start outside the range, and
 * the rest apply their formula to whatever they are given.
 */
#include "game/Scripts/Common/EasingFunctions/EasingFunction.h"

#include <atomic>
#include <cmath>

namespace Common::EasingFunctions {

namespace {

constexpr float Pi = 3.1415927f;
constexpr float HalfPi = 1.5707964f;
constexpr float TwoPi = 6.2831855f;
// The rate of 2^(10x) is 10 ln 2 times 2^(10x); FiveLn2 is half of that factor, for the halved
// in-out shapes.
constexpr float TenLn2 = 6.931472f;
constexpr float FiveLn2 = 3.465736f;

// Bounce bands: 1/2.75, 2/2.75 and (compared in double) 2.5/2.75, with the band centres.
constexpr float BounceFactor = 7.5625f;
constexpr float BounceBand1 = 0.36363637f;
constexpr float BounceBand2 = 0.72727275f;
constexpr double BounceBand3 = 0.9090909090909091;
// Each centre is the midpoint of its band: 1.5/2.75, 2.25/2.75 and 2.625/2.75.
constexpr float BounceCentre2 = 0.54545456f;
constexpr float BounceCentre3 = 0.8181818f;
constexpr float BounceCentre4 = 0.95454544f;

// With this value the back curves pass the start or the end by about 10% of the change.
constexpr float Overshoot = 1.70158f;
constexpr float OvershootPlusOne = 2.70158f;
// 1.70158 x 1.525: each in-out half is scaled by one half, and the larger value brings the
// overshoot back to about 10% of the whole change.
constexpr float InOutOvershoot = 2.5949094f;
constexpr float InOutOvershootPlusOne = 3.5949094f;

// Elastic: period 0.3, phase p/4, amplitude the change itself.
constexpr float ElasticPeriod = 0.3f;
// A quarter of the period, which puts ElasticAngle(0) at -pi/2 and its sine at -1, so the elastic
// formulas meet start, end or the middle there.
constexpr float ElasticPhase = 0.075f;

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}
float ElasticAngle(float u) {
    return (u - ElasticPhase) * TwoPi / ElasticPeriod;
}

// Held in a function so the pointer is constructed on first use, and atomic so a curve can be
// replaced while another thread reads it.
std::atomic<std::shared_ptr<const engine::AnimationCurve>>& SharedCurve() {
    static std::atomic<std::shared_ptr<const engine::AnimationCurve>> curve;
    return curve;
}

}  // namespace

std::shared_ptr<const engine::AnimationCurve> EasingFunction::AnimationCurve() {
    return SharedCurve().load();
}

// Storing null is allowed: CustomCurve then behaves like Linear. A reader that already loaded the
// previous curve keeps it alive through its own pointer.
void EasingFunction::SetAnimationCurve(std::shared_ptr<const engine::AnimationCurve> curve) {
    SharedCurve().store(std::move(curve));
}

// --- Curves ---------------------------------------------------------------------------------------

float EasingFunction::Linear(float start, float end, float value) {
    // Progress is clamped, so 1.3 gives end and -0.2 gives start.
    return start + (end - start) * Clamp01(value);
}

float EasingFunction::Spring(float start, float end, float value) {
    const float v = Clamp01(value);
    // A sine wobble that fades as v nears 1, added to v and stretched by a factor falling from 2.2
    // to 1. From 0 to 10, v = 0.5 gives about 10.5, past the end, and v = 1 lands on 10.
    const float shaped = (std::sin(v * Pi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
                         (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * shaped;
}

// Unclamped, like the power curves after it: from 0 to 10, 0.5 gives 2.5 and 1.5 gives 22.5.
float EasingFunction::EaseInQuad(float start, float end, float value) {
    const float c = end - start;
    return c * value * value + start;
}

float EasingFunction::EaseOutQuad(float start, float end, float value) {
    const float c = end - start;
    return -c * value * (value - 2.0f) + start;
}

float EasingFunction::EaseInOutQuad(float start, float end, float value) {
    const float c = end - start;
    // w runs from 0 to 2, so each half of the progress has its own unit of w; the other in-out
    // curves built on w do the same. The halves meet at c / 2 when w is 1.
    float w = value / 0.5f;
    if (w < 1.0f) {
        return c * 0.5f * w * w + start;
    }
    w -= 1.0f;
    return -c * 0.5f * (w * (w - 2.0f) - 1.0f) + start;
}

float EasingFunction::EaseInCubic(float start, float end, float value) {
    const float c = end - start;
    return c * value * value * value + start;
}

float EasingFunction::EaseOutCubic(float start, float end, float value) {
    const float c = end - start;
    // u runs from -1 to 0, so this is the ease-in curve seen from its far end; 0.5 gives u = -0.5
    // and 8.75 for 0 to 10.
    const float u = value - 1.0f;
    return c * (u * u * u + 1.0f) + start;
}

float EasingFunction::EaseInOutCubic(float start, float end, float value) {
    const float c = end - start;
    float w = value / 0.5f;
    if (w < 1.0f) {
        return c * 0.5f * w * w * w + start;
    }
    // Shifted by 2, w runs from -1 to 0 and the cubic plus 2 from 1 to 2, which halved gives the
    // upper half of the change.
    w -= 2.0f;
    return c * 0.5f * (w * w * w + 2.0f) + start;
}

float EasingFunction::EaseInQuart(float start, float end, float value) {
    const float c = end - start;
    return c * value * value * value * value + start;
}

float EasingFunction::EaseOutQuart(float start, float end, float value) {
    const float c = end - start;
    const float u = value - 1.0f;
    // An even power loses the sign of u, hence the negated factor: at 0.5, u^4 is 0.0625 and 0 to
    // 10 gives 9.375.
    return -c * (u * u * u * u - 1.0f) + start;
}

float EasingFunction::EaseInOutQuart(float start, float end, float value) {
    const float c = end - start;
    float w = value / 0.5f;
    if (w < 1.0f) {
        return c * 0.5f * w * w * w * w + start;
    }
    w -= 2.0f;
    return -c * 0.5f * (w * w * w * w - 2.0f) + start;
}

float EasingFunction::EaseInQuint(float start, float end, float value) {
    const float c = end - start;
    return c * value * value * value * value * value + start;
}

float EasingFunction::EaseOutQuint(float start, float end, float value) {
    const float c = end - start;
    const float u = value - 1.0f;
    return c * (u * u * u * u * u + 1.0f) + start;
}

float EasingFunction::EaseInOutQuint(float start, float end, float value) {
    const float c = end - start;
    float w = value / 0.5f;
    if (w < 1.0f) {
        return c * 0.5f * w * w * w * w * w + start;
    }
    w -= 2.0f;
    return c * 0.5f * (w * w * w * w * w + 2.0f) + start;
}

float EasingFunction::EaseInSine(float start, float end, float value) {
    const float c = end - start;
    return -c * std::cos(value * HalfPi) + c + start;
}

float EasingFunction::EaseOutSine(float start, float end, float value) {
    const float c = end - start;
    return c * std::sin(value * HalfPi) + start;
}

float EasingFunction::EaseInOutSine(float start, float end, float value) {
    const float c = end - start;
    // Half a cosine wave covers the whole curve, so no split at the middle is needed; 0.25 gives
    // about 1.46 for 0 to 10.
    return -c * 0.5f * (std::cos(Pi * value) - 1.0f) + start;
}

float EasingFunction::EaseInExpo(float start, float end, float value) {
    const float c = end - start;
    // 2^-10 is not 0, so at value 0 the curve already stands 1/1024 of the change from start; at 1
    // it is on end.
    return c * Pow2(10.0f * (value - 1.0f)) + start;
}

float EasingFunction::EaseOutExpo(float start, float end, float value) {
    const float c = end - start;
    return c * (-Pow2(-10.0f * value) + 1.0f) + start;
}

float EasingFunction::EaseInOutExpo(float start, float end, float value) {
    const float c = end - start;
    float w = value / 0.5f;
    if (w < 1.0f) {
        return c * 0.5f * Pow2(10.0f * (w - 1.0f)) + start;
    }
    w -= 1.0f;
    return c * 0.5f * (-Pow2(-10.0f * w) + 2.0f) + start;
}

float EasingFunction::EaseInCirc(float start, float end, float value) {
    const float c = end - start;
    // A quarter circle: 0.6 gives 1 - 0.8 = 0.2 of the change. value has to stay within -1 to 1,
    // since beyond that the root is of a negative number and yields NaN.
    return -c * (std::sqrt(1.0f - value * value) - 1.0f) + start;
}

float EasingFunction::EaseOutCirc(float start, float end, float value) {
    const float c = end - start;
    const float u = value - 1.0f;
    // Here u has to stay within -1 to 1, which means value from 0 to 2; 0.4 gives u = -0.6 and 0.8
    // of the change.
    return c * std::sqrt(1.0f - u * u) + start;
}

float EasingFunction::EaseInOutCirc(float start, float end, float value) {
    const float c = end - start;
    float w = value / 0.5f;
    if (w < 1.0f) {
        return -c * 0.5f * (std::sqrt(1.0f - w * w) - 1.0f) + start;
    }
    w -= 2.0f;
    return c * 0.5f * (std::sqrt(1.0f - w * w) + 1.0f) + start;
}

float EasingFunction::EaseInBounce(float start, float end, float value) {
    const float c = end - start;
    // The out bounce run backwards and upside down, worked on 0 to c so that start is added just
    // once.
    return c - EaseOutBounce(0.0f, c, 1.0f - value) + start;
}

float EasingFunction::EaseOutBounce(float start, float end, float value) {
    const float c = end - start;
    float v = value;
    if (v < BounceBand1) {
        // Up to 1/2.75 a plain parabola runs in to reach end. The bands below reuse it around
        // their own centres, with the added 0.75, 0.9375 and 0.984375 as lowest points, so the
        // rebounds dip by 1/4, 1/16 and 1/64 of the change.
        return c * (BounceFactor * v * v) + start;
    }
    if (v < BounceBand2) {
        v -= BounceCentre2;
        // At 0.5, v becomes about -0.04545 and the sum 0.015625 + 0.75, so 0 to 10 gives about
        // 7.66.
        return c * (BounceFactor * v * v + 0.75f) + start;
    }
    if (static_cast<double>(v) < BounceBand3) {
        v -= BounceCentre3;
        return c * (BounceFactor * v * v + 0.9375f) + start;
    }
    v -= BounceCentre4;
    return c * (BounceFactor * v * v + 0.984375f) + start;
}

float EasingFunction::EaseInOutBounce(float start, float end, float value) {
    const float c = end - start;
    if (value < 0.5f) {
        // The first half plays the out bounce backwards at double speed and half height: 0.25 uses
        // its value at 0.5, so 0 to 10 gives (10 - 7.66) / 2, about 1.17.
        return (c - EaseOutBounce(0.0f, c, 1.0f - value * 2.0f)) * 0.5f + start;
    }
    return EaseOutBounce(0.0f, c, value * 2.0f - 1.0f) * 0.5f + c * 0.5f + start;
}

float EasingFunction::EaseInBack(float start, float end, float value) {
    const float c = end - start;
    // The bracket is negative below about 0.63, which pulls the curve behind start first: 0.5
    // gives about -0.88 for 0 to 10.
    return c * value * value * (OvershootPlusOne * value - Overshoot) + start;
}

float EasingFunction::EaseOutBack(float start, float end, float value) {
    const float c = end - start;
    const float u = value - 1.0f;
    return c * (u * u * (OvershootPlusOne * u + Overshoot) + 1.0f) + start;
}

float EasingFunction::EaseInOutBack(float start, float end, float value) {
    const float c = end - start;
    float w = value / 0.5f;
    if (w < 1.0f) {
        return c * 0.5f * (w * w * (InOutOvershootPlusOne * w - InOutOvershoot)) + start;
    }
    w -= 2.0f;
    return c * 0.5f * (w * w * (InOutOvershootPlusOne * w + InOutOvershoot) + 2.0f) + start;
}

float EasingFunction::EaseInElastic(float start, float end, float value) {
    const float c = end - start;
    // The exact ends are returned directly, as the formula at 0 would leave a remnant of about
    // 0.0005 of the change instead of giving start.
    if (value == 0.0f) {
        return start;
    }
    if (value == 1.0f) {
        return start + c;
    }
    const float u = value - 1.0f;
    return -(c * Pow2(10.0f * u) * std::sin(ElasticAngle(u))) + start;
}

float EasingFunction::EaseOutElastic(float start, float end, float value) {
    const float c = end - start;
    if (value == 0.0f) {
        return start;
    }
    if (value == 1.0f) {
        return start + c;
    }
    return c * Pow2(-10.0f * value) * std::sin(ElasticAngle(value)) + c + start;
}

float EasingFunction::EaseInOutElastic(float start, float end, float value) {
    const float c = end - start;
    if (value == 0.0f) {
        return start;
    }
    const float w = value / 0.5f;
    if (w == 2.0f) {
        return start + c;
    }
    // u is 0 at the middle, where the sine is -1 and both branches give c / 2; the swing grows up
    // to there and fades after it.
    const float u = w - 1.0f;
    if (w < 1.0f) {
        return -0.5f * (c * Pow2(10.0f * u) * std::sin(ElasticAngle(u))) + start;
    }
    return c * Pow2(-10.0f * u) * std::sin(ElasticAngle(u)) * 0.5f + c + start;
}

float EasingFunction::CustomCurve(float start, float end, float value) {
    float v = value;
    // Without a curve the progress is used as it is. The sample is clamped afterwards, so a curve
    // that leaves 0 to 1 cannot carry the result past start or end.
    if (const auto curve = AnimationCurve()) {
        v = curve->Evaluate(v);
    }
    return start + (end - start) * Clamp01(v);
}

float EasingFunction::Punch(float start, float /*end*/, float value) {
    if (value <= 0.0f || value >= 1.0f) {
        return start;
    }
    // One swing lasts 0.15 of the progress, so between six and seven fit in, and the power of 2
    // fades them out.
    return Pow2(-10.0f * value) * std::sin(value * TwoPi / 0.15f);
}

// --- Derivatives ----------------------------------------------------------------------------------

float EasingFunction::LinearD(float start, float end, float /*value*/) {
    return end - start;
}

float EasingFunction::SpringD(float start, float end, float value) {
    // The curve is held flat outside 0..1, where its rate is 0.
    if (value < 0.0f || value > 1.0f) {
        return 0.0f;
    }
    const float v = value;
    // The sine's argument multiplied out, so that angleD can be its term-by-term rate: 2.5 v^4
    // gives 10 v^3.
    const float angle = Pi * (0.2f * v + 2.5f * v * v * v * v);
    const float angleD = Pi * (0.2f + 10.0f * v * v * v);
    const float rest = 1.0f - v;
    const float h = std::sin(angle) * std::pow(rest, 2.2f) + v;
    const float hD = std::cos(angle) * angleD * std::pow(rest, 2.2f) -
                     2.2f * std::sin(angle) * std::pow(rest, 1.2f) + 1.0f;
    const float k = 1.0f + 1.2f * rest;
    // Product rule on h times k, where k falls at 1.2 per unit; at v = 0 the rate is 1.63 x 2.2,
    // about 3.58 times the change.
    return (end - start) * (hD * k - 1.2f * h);
}

float EasingFunction::EaseInQuadD(float start, float end, float value) {
    return 2.0f * (end - start) * value;
}

float EasingFunction::EaseOutQuadD(float start, float end, float value) {
    const float c = end - start;
    // Equals 2c(1 - value): twice the average rate at 0 and none at 1.
    return -c * value - c * (value - 2.0f);
}

float EasingFunction::EaseInOutQuadD(float start, float end, float value) {
    const float c = end - start;
    // The rate is per unit of w, not of value, here and in the other in-out derivatives except the
    // sine; double it for the rate per unit of value. At 0.25, w is 0.5 and the result c / 2,
    // while the curve moves at c per unit of value.
    const float w = value / 0.5f;
    if (w < 1.0f) {
        return c * w;
    }
    return c * (1.0f - (w - 1.0f));
}

float EasingFunction::EaseInCubicD(float start, float end, float value) {
    return 3.0f * (end - start) * value * value;
}

float EasingFunction::EaseOutCubicD(float start, float end, float value) {
    const float u = value - 1.0f;
    return 3.0f * (end - start) * u * u;
}

float EasingFunction::EaseInOutCubicD(float start, float end, float value) {
    // u is w in the first half and w - 2 in the second; the square drops the sign, so one formula
    // serves both and peaks at 1.5c in the middle.
    float u = value / 0.5f;
    if (u >= 1.0f) {
        u -= 2.0f;
    }
    return 1.5f * (end - start) * u * u;
}

float EasingFunction::EaseInQuartD(float start, float end, float value) {
    return 4.0f * (end - start) * value * value * value;
}

float EasingFunction::EaseOutQuartD(float start, float end, float value) {
    const float u = value - 1.0f;
    return -4.0f * (end - start) * u * u * u;
}

float EasingFunction::EaseInOutQuartD(float start, float end, float value) {
    const float c = end - start;
    float w = value / 0.5f;
    if (w < 1.0f) {
        return 2.0f * c * w * w * w;
    }
    w -= 2.0f;
    return -2.0f * c * w * w * w;
}

float EasingFunction::EaseInQuintD(float start, float end, float value) {
    return 5.0f * (end - start) * value * value * value * value;
}

float EasingFunction::EaseOutQuintD(float start, float end, float value) {
    const float u = value - 1.0f;
    return 5.0f * (end - start) * u * u * u * u;
}

float EasingFunction::EaseInOutQuintD(float start, float end, float value) {
    float u = value / 0.5f;
    if (u >= 1.0f) {
        u -= 2.0f;
    }
    return 2.5f * (end - start) * u * u * u * u;
}

float EasingFunction::EaseInSineD(float start, float end, float value) {
    return 0.5f * (end - start) * Pi * std::sin(HalfPi * value);
}

float EasingFunction::EaseOutSineD(float start, float end, float value) {
    return HalfPi * (end - start) * std::cos(value * HalfPi);
}

// The in-out sine does not double its progress, so this is the rate per unit of value.
float EasingFunction::EaseInOutSineD(float start, float end, float value) {
    return (end - start) * 0.5f * Pi * std::sin(Pi * value);
}

float EasingFunction::EaseInExpoD(float start, float end, float value) {
    return TenLn2 * (end - start) * Pow2(10.0f * (value - 1.0f));
}

float EasingFunction::EaseOutExpoD(float start, float end, float value) {
    return FiveLn2 * (end - start) * Pow2(1.0f - 10.0f * value);
}

float EasingFunction::EaseInOutExpoD(float start, float end, float value) {
    const float c = end - start;
    const float w = value / 0.5f;
    if (w < 1.0f) {
        return FiveLn2 * c * Pow2(10.0f * (w - 1.0f));
    }
    return FiveLn2 * c / Pow2(10.0f * (w - 1.0f));
}

float EasingFunction::EaseInCircD(float start, float end, float value) {
    // Grows without limit as value nears 1, where the quarter circle turns vertical and the
    // divisor is 0.
    return (end - start) * value / std::sqrt(1.0f - value * value);
}

float EasingFunction::EaseOutCircD(float start, float end, float value) {
    const float u = value - 1.0f;
    return -(end - start) * u / std::sqrt(1.0f - u * u);
}

float EasingFunction::EaseInOutCircD(float start, float end, float value) {
    const float c = end - start;
    float w = value / 0.5f;
    if (w < 1.0f) {
        return c * w / (2.0f * std::sqrt(1.0f - w * w));
    }
    w -= 2.0f;
    return -c * w / (2.0f * std::sqrt(1.0f - w * w));
}

float EasingFunction::EaseInBounceD(float start, float end, float value) {
    return EaseOutBounceD(0.0f, end - start, 1.0f - value);
}

float EasingFunction::EaseOutBounceD(float start, float end, float value) {
    const float c = end - start;
    // The bands share one parabola, and their added heights drop out of the rate, so only the
    // centre has to be chosen. At 0.5 it is about 0.545, giving about -0.69c: the curve is moving
    // back from end.
    float centre = BounceCentre4;
    if (value < BounceBand1) {
        centre = 0.0f;
    } else if (value < BounceBand2) {
        centre = BounceCentre2;
    } else if (static_cast<double>(value) < BounceBand3) {
        centre = BounceCentre3;
    }
    return 2.0f * BounceFactor * c * (value - centre);
}

float EasingFunction::EaseInOutBounceD(float start, float end, float value) {
    const float c = end - start;
    if (value < 0.5f) {
        return 0.5f * EaseOutBounceD(0.0f, c, 1.0f - value * 2.0f);
    }
    return 0.5f * EaseOutBounceD(0.0f, c, value * 2.0f - 1.0f);
}

float EasingFunction::EaseInBackD(float start, float end, float value) {
    const float c = end - start;
    // For a rising curve this is negative until about 0.42, where the curve is furthest behind
    // start.
    return 3.0f * OvershootPlusOne * c * value * value - 2.0f * Overshoot * c * value;
}

float EasingFunction::EaseOutBackD(float start, float end, float value) {
    const float c = end - start;
    const float u = value - 1.0f;
    return c * (OvershootPlusOne * u * u + 2.0f * u * (OvershootPlusOne * u + Overshoot));
}

float EasingFunction::EaseInOutBackD(float start, float end, float value) {
    const float c = end - start;
    float w = value / 0.5f;
    if (w < 1.0f) {
        return 0.5f * c * InOutOvershootPlusOne * w * w +
               c * w * (InOutOvershootPlusOne * w - InOutOvershoot);
    }
    w -= 2.0f;
    return 0.5f * c *
           (InOutOvershootPlusOne * w * w + 2.0f * w * (InOutOvershootPlusOne * w + InOutOvershoot));
}

float EasingFunction::EaseInElasticD(float start, float end, float value) {
    const float c = end - start;
    const float u = value - 1.0f;
    const float x = ElasticAngle(u);
    const float e = Pow2(10.0f * u);
    // Product rule: the growing power contributes TenLn2 and the sine 2 pi / 0.3. The ends get no
    // shortcut here, so 0 and 1 go through the formula too.
    return -c * e * (TenLn2 * std::sin(x) + TwoPi / ElasticPeriod * std::cos(x));
}

float EasingFunction::EaseOutElasticD(float start, float end, float value) {
    const float c = end - start;
    const float x = ElasticAngle(value);
    // Twice the decay factor, which is why Pi and FiveLn2 appear below in place of TwoPi and
    // TenLn2.
    const float e = Pow2(1.0f - 10.0f * value);
    return c * Pi * e * std::cos(x) / ElasticPeriod - FiveLn2 * c * e * std::sin(x);
}

float EasingFunction::EaseInOutElasticD(float start, float end, float value) {
    const float c = end - start;
    const float w = value / 0.5f;
    const float u = w - 1.0f;
    const float x = ElasticAngle(u);
    if (w < 1.0f) {
        const float e = Pow2(10.0f * u);
        return -0.5f * c * e * (TenLn2 * std::sin(x) + TwoPi / ElasticPeriod * std::cos(x));
    }
    // From the middle on the power decays, so its term changes sign; at u = 0 both branches give
    // FiveLn2 times c.
    const float e = Pow2(-10.0f * u);
    return 0.5f * c * e * (TwoPi / ElasticPeriod * std::cos(x) - TenLn2 * std::sin(x));
}

float EasingFunction::PunchD(float /*start*/, float /*end*/, float value) {
    if (value <= 0.0f || value >= 1.0f) {
        return 0.0f;
    }
    const float x = value * TwoPi / 0.15f;
    return Pow2(-10.0f * value) * (TwoPi / 0.15f * std::cos(x) - TenLn2 * std::sin(x));
}

// --- Lookup ---------------------------------------------------------------------------------------

EasingFunction::Function EasingFunction::GetEasingFunction(Ease easingFunction) {
    switch (easingFunction) {
        case Ease::EaseInQuad:
            return Function(&EaseInQuad);
        case Ease::EaseOutQuad:
            return Function(&EaseOutQuad);
        case Ease::EaseInOutQuad:
            return Function(&EaseInOutQuad);
        case Ease::EaseInCubic:
            return Function(&EaseInCubic);
        case Ease::EaseOutCubic:
            return Function(&EaseOutCubic);
        case Ease::EaseInOutCubic:
            return Function(&EaseInOutCubic);
        case Ease::EaseInQuart:
            return Function(&EaseInQuart);
        case Ease::EaseOutQuart:
            return Function(&EaseOutQuart);
        case Ease::EaseInOutQuart:
            return Function(&EaseInOutQuart);
        case Ease::EaseInQuint:
            return Function(&EaseInQuint);
        case Ease::EaseOutQuint:
            return Function(&EaseOutQuint);
        case Ease::EaseInOutQuint:
            return Function(&EaseInOutQuint);
        case Ease::EaseInSine:
            return Function(&EaseInSine);
        case Ease::EaseOutSine:
            return Function(&EaseOutSine);
        case Ease::EaseInOutSine:
            return Function(&EaseInOutSine);
        case Ease::EaseInExpo:
            return Function(&EaseInExpo);
        case Ease::EaseOutExpo:
            return Function(&EaseOutExpo);
        case Ease::EaseInOutExpo:
            return Function(&EaseInOutExpo);
        case Ease::EaseInCirc:
            return Function(&EaseInCirc);
        case Ease::EaseOutCirc:
            return Function(&EaseOutCirc);
        case Ease::EaseInOutCirc:
            return Function(&EaseInOutCirc);
        case Ease::Linear:
            return Function(&Linear);
        case Ease::Spring:
            return Function(&Spring);
        case Ease::EaseInBounce:
            return Function(&EaseInBounce);
        case Ease::EaseOutBounce:
            return Function(&EaseOutBounce);
        case Ease::EaseInOutBounce:
            return Function(&EaseInOutBounce);
        case Ease::EaseInBack:
            return Function(&EaseInBack);
        case Ease::EaseOutBack:
            return Function(&EaseOutBack);
        case Ease::EaseInOutBack:
            return Function(&EaseInOutBack);
        case Ease::EaseInElastic:
            return Function(&EaseInElastic);
        case Ease::EaseOutElastic:
            return Function(&EaseOutElastic);
        case Ease::EaseInOutElastic:
            return Function(&EaseInOutElastic);
        // The shared curve is read on each call, so a function fetched earlier follows a later
        // SetAnimationCurve.
        case Ease::CustomCurve:
            return Function(&CustomCurve);
        case Ease::Punch:
            return Function(&Punch);
    }
    // Reached when the value matches no case, for instance a stray number cast to Ease; the caller
    // gets an empty result to test for.
    return nullptr;
}

EasingFunction::Function EasingFunction::GetEasingFunctionDerivative(Ease easingFunction) {
    switch (easingFunction) {
        case Ease::EaseInQuad:
            return Function(&EaseInQuadD);
        case Ease::EaseOutQuad:
            return Function(&EaseOutQuadD);
        case Ease::EaseInOutQuad:
            return Function(&EaseInOutQuadD);
        case Ease::EaseInCubic:
            return Function(&EaseInCubicD);
        case Ease::EaseOutCubic:
            return Function(&EaseOutCubicD);
        case Ease::EaseInOutCubic:
            return Function(&EaseInOutCubicD);
        case Ease::EaseInQuart:
            return Function(&EaseInQuartD);
        case Ease::EaseOutQuart:
            return Function(&EaseOutQuartD);
        case Ease::EaseInOutQuart:
            return Function(&EaseInOutQuartD);
        case Ease::EaseInQuint:
            return Function(&EaseInQuintD);
        case Ease::EaseOutQuint:
            return Function(&EaseOutQuintD);
        case Ease::EaseInOutQuint:
            return Function(&EaseInOutQuintD);
        case Ease::EaseInSine:
            return Function(&EaseInSineD);
        case Ease::EaseOutSine:
            return Function(&EaseOutSineD);
        case Ease::EaseInOutSine:
            return Function(&EaseInOutSineD);
        case Ease::EaseInExpo:
            return Function(&EaseInExpoD);
        case Ease::EaseOutExpo:
            return Function(&EaseOutExpoD);
        case Ease::EaseInOutExpo:
            return Function(&EaseInOutExpoD);
        case Ease::EaseInCirc:
            return Function(&EaseInCircD);
        case Ease::EaseOutCirc:
            return Function(&EaseOutCircD);
        case Ease::EaseInOutCirc:
            return Function(&EaseInOutCircD);
        case Ease::Linear:
            return Function(&LinearD);
        case Ease::Spring:
            return Function(&SpringD);
        case Ease::EaseInBounce:
            return Function(&EaseInBounceD);
        case Ease::EaseOutBounce:
            return Function(&EaseOutBounceD);
        case Ease::EaseInOutBounce:
            return Function(&EaseInOutBounceD);
        case Ease::EaseInBack:
            return Function(&EaseInBackD);
        case Ease::EaseOutBack:
            return Function(&EaseOutBackD);
        case Ease::EaseInOutBack:
            return Function(&EaseInOutBackD);
        case Ease::EaseInElastic:
            return Function(&EaseInElasticD);
        case Ease::EaseOutElastic:
            return Function(&EaseOutElasticD);
        case Ease::EaseInOutElastic:
            return Function(&EaseInOutElasticD);
        case Ease::Punch:
            return Function(&PunchD);
        case Ease::CustomCurve:
            // The shape is known only as sampled data, so there is no formula to differentiate;
            // callers have to check for null before calling the result.
            return nullptr;
    }
    return nullptr;
}

}  // namespace Common::EasingFunctions
