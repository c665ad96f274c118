/*
 * Solves a cubic in closed form: it divides through by a, then uses the trigonometric formula when
 * Q cubed exceeds R squared and a cube-root expression otherwise.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/CubicFunction.h"

#include <cmath>

namespace {
constexpr float OneThird = 0.33333334f;
constexpr float TwoPiOverThree = 2.0943952f;
}  // namespace

std::vector<float> CubicFunction::Solutions(float a, float b, float c, float d) {
    const float B = b / a;
    const float C = c / a;
    const float D = d / a;
    const float Q = (B * B - 3.0f * C) / 9.0f;
    const float R = (2.0f * B * B * B - 9.0f * B * C + 27.0f * D) / 54.0f;
    const float shift = B / 3.0f;
    const float Q3 = Q * Q * Q;
    const float R2 = R * R;
    if (Q3 > R2) {
        // For x^3 - 6x^2 + 11x - 6, Q is 1/3, R is 0 and shift is -2, which gives 1, 3 and 2 up to
        // rounding.
        const float theta = std::acos(R / std::sqrt(Q3)) / 3.0f;
        const float scale = -2.0f * std::sqrt(Q);
        return {scale * std::cos(theta) - shift, scale * std::cos(theta + TwoPiOverThree) - shift,
                scale * std::cos(theta - TwoPiOverThree) - shift};
    }
    const float sign = R < 0.0f ? -1.0f : 1.0f;
    const float A = -sign * std::pow(std::fabs(R) + std::sqrt(R2 - Q3), OneThird);
    // A is zero when Q and R both are, a triple root; the test avoids 0/0 and leaves -shift.
    const float Bp = A == 0.0f ? 0.0f : Q / A;
    std::vector<float> roots{A + Bp - shift};
    if (A > 0.0f && A == Bp) {
        roots.push_back(-A - shift);
    }
    return roots;
}
