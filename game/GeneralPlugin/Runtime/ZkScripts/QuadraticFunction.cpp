/*
 * Solves a monic quartic by Ferrari's method: one real root of the resolvent cubic splits it into
 * two quadratics, whose roots are returned as two pairs.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/QuadraticFunction.h"

#include <cmath>

#include "game/GeneralPlugin/Runtime/ZkScripts/CubicFunction.h"

std::vector<float> QuadraticFunction::Solutions(float /*a*/, float b, float c, float d, float e) {
    const float q = b * b * b / 8.0f - b * c / 2.0f + d;
    // Handled apart because R below can be zero when q is, making 2q/R 0/0. For x^4 - 5x^2 + 4, p2
    // is -5, p0 is 4 and s is 3, giving 2, -2, 1 and -1.
    if (q == 0.0f) {
        // Biquadratic in u = x + b/4: the depressed coefficients, which are c and e themselves when b is 0.
        const float shift = b / 4.0f;
        const float p2 = c - 3.0f * b * b / 8.0f;
        const float p0 = e - b * d / 4.0f + b * b * c / 16.0f - 3.0f * b * b * b * b / 256.0f;
        const float s = std::sqrt(p2 * p2 - 4.0f * p0);
        const float outer = std::sqrt((s - p2) / 2.0f);
        const float inner = std::sqrt((-p2 - s) / 2.0f);
        return {outer - shift, -outer - shift, inner - shift, -inner - shift};
    }
    // front() relies on the cubic solver returning at least one root.
    const float y =
        CubicFunction::Solutions(1.0f, -c, b * d - 4.0f * e, -(d * d + (b * b - 4.0f * c) * e)).front();
    const float R = std::sqrt(b * b / 4.0f - c + y);
    const float D1 = std::sqrt(b * b / 2.0f - c - y - 2.0f * q / R);
    const float D2 = std::sqrt(b * b / 2.0f - c - y + 2.0f * q / R);
    const float half = -b / 2.0f;
    return {(half + R + D1) / 2.0f, (half + R - D1) / 2.0f, (half - R + D2) / 2.0f, (half - R - D2) / 2.0f};
}
