/*
 * Turns a tween's progress t into an eased fraction by a closed formula for each curve, with
 * nothing stored between calls. The short overload of Easing::Evaluate forwards to the long one
 * with NaN marking a missing value, and the long one settles the defaults before its switch picks
 * a formula. The helpers hold the ease-in form of elastic and back and the ease-out form of
 * bounce; the opposite form is the mirror 1 - f(1 - t), and an in-out form joins two half-size
 * copies at t = 0.5.
 */
#include "engine/async/Ease.h"

#include <cmath>
#include <limits>

#include "engine/math/AnimationCurve.h"

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float HalfPi = Pi / 2.0f;

// Four parabolas of equal steepness that meet at 1, where the bounce hits. Since n is d squared,
// the first reaches 1 exactly at t = 1 / d. The second is centred on 1.5 / d with its low point at
// 0.75; at either edge it is 0.5 / d off centre, which adds 0.25 and gives 1 again.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic: a sine of the period under an exponential envelope; an amplitude above 1 overshoots more.
float InElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float s;
    // asin takes nothing above 1, so an amplitude below 1 is raised to 1. In both branches s is
    // the phase shift that makes the curve arrive at exactly 1 when t = 1.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        s = period / 4.0f;
    } else {
        s = period / (2.0f * Pi) * std::asin(1.0f / amplitude);
    }
    t -= 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * Pi) / period));
}

float InBack(float t, float s) {
    // Below zero until t passes s / (s + 1), about 0.63 for s = 1.70158, and 1 at t = 1 whatever s
    // is.
    return t * t * ((s + 1.0f) * t - s);
}

// Flashes: the base curve swept through `flashes` dips to the start value, ending on the end value.
float Flashed(float base, float t, float flashes) {
    if (flashes < 1.0f) {
        return base;
    }
    // A whole number of half waves ends the cosine at 1 or -1, so the result at t = 1 is the base
    // value. With 2 flashes the dips fall at t = 0.25 and 0.75.
    const float n = std::round(flashes);
    return base * std::fabs(std::cos(Pi * n * t));
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::quiet_NaN());
}

float Easing::Evaluate(Ease ease, float t, float parameter, float period) {
    const bool hasParameter = !std::isnan(parameter);
    const float back = hasParameter ? parameter : 1.70158f;
    const float amplitude = hasParameter ? parameter : 1.0f;
    const float flashes = hasParameter ? parameter : 0.0f;
    // NaN fails the <= comparison, so it needs its own test; a period of zero would break the
    // division in InElastic.
    const float elasticPeriod = std::isnan(period) || period <= 0.0f ? 0.3f : period;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Pi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) {
                return 8.0f * t * t * t * t;
            }
            const float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) {
                return 16.0f * t * t * t * t * t;
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) {
                return t <= 0.0f ? 0.0f : 1.0f;
            }
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            // fmax keeps the root real when t strays past 1: t = 1.1 would ask for the root of
            // -0.21.
            return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
        }
        case Ease::InOutCirc:
            return t < 0.5f
                       ? 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)))
                       : 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) +
                                 1.0f);
        case Ease::InElastic:
            return InElastic(t, amplitude, elasticPeriod);
        case Ease::OutElastic:
            return 1.0f - InElastic(1.0f - t, amplitude, elasticPeriod);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * InElastic(2.0f * t, amplitude, elasticPeriod)
                            : 0.5f + 0.5f * (1.0f - InElastic(2.0f - 2.0f * t, amplitude, elasticPeriod));
        case Ease::InBack:
            return InBack(t, back);
        case Ease::OutBack:
            return 1.0f - InBack(1.0f - t, back);
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would shrink the overshoot. The larger s
            // makes up for it: 1.70158 dips about 10% in InBack, 2.595 dips about 20%, and half of
            // that is 10% again.
            const float s = back * 1.525f;
            return t < 0.5f ? 0.5f * InBack(2.0f * t, s) : 1.0f - 0.5f * InBack(2.0f - 2.0f * t, s);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
        case Ease::Flash:
            return Flashed(t, t, flashes);
        case Ease::InFlash:
            return Flashed(t * t, t, flashes);
        case Ease::OutFlash:
            return Flashed(t * (2.0f - t), t, flashes);
        case Ease::InOutFlash:
            return Flashed(t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t), t, flashes);
    }
    return t;
}

float Easing::Evaluate(const AnimationCurve& curve, float t) {
    return curve.Evaluate(t);
}

}  // namespace engine
