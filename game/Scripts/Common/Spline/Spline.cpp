/*
 * Evaluates and splits a cubic Bezier segment and finds the parameters at which it crosses a given
 * x or y. A crossing search shifts the control values so that the target becomes zero, turns them
 * into polynomial coefficients and solves for the roots. The solver falls back to the quadratic or
 * linear case when leading coefficients vanish.
 */
#include "game/Scripts/Common/Spline/Spline.h"

#include <cmath>
#include <limits>

namespace Common::Spline {

namespace {

using engine::Vector3;

constexpr float OneThird = 0.33333334f;
constexpr float TangentEpsilon = 1e-5f;

// Below the smallest positive float: exactly zero.
bool IsZero(float v) {
    return std::fabs(v) < std::numeric_limits<float>::denorm_min();
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

// Solves b t^2 + c t + d = 0: for 1, -3, 2 the discriminant is 1 and the roots are 2 and 1.
std::vector<float> SolveQuadratic(float b, float c, float d) {
    if (IsZero(b)) {
        if (IsZero(c)) {
            return {};  // constant: no root, or every t when d is 0; neither is a parameter to report
        }
        return {-d / c};
    }
    const float discriminant = c * c - 4.0f * b * d;
    if (IsZero(discriminant)) {
        return {-c / (2.0f * b)};
    }
    if (discriminant < 0.0f) {
        return {};
    }
    const float root = std::sqrt(discriminant);
    return {(-c + root) / (2.0f * b), (-c - root) / (2.0f * b)};
}

}  // namespace

engine::Vector2 Spline::Evaluate(float t) const {
    const float s = 1.0f - t;
    const Vector3 point =
        p0 * (s * s * s) + p1 * (3.0f * t * s * s) + p2 * (3.0f * t * t * s) + p3 * (t * t * t);
    return {point.x, point.y};
}

Vector3 Spline::EvaluateTangent(float t) const {
    const Vector3 derivative = (p1 - p0) * 3.0f + (p0 * 3.0f - p1 * 6.0f + p2 * 3.0f) * (2.0f * t) +
                               (-p0 + p1 * 3.0f - p2 * 3.0f + p3) * (3.0f * t * t);
    const float length = derivative.Magnitude();
    // Where the derivative vanishes there is no direction to normalize, so the answer is zero.
    return length > TangentEpsilon ? derivative / length : Vector3::Zero();
}

engine::Quaternion Spline::EvaluateRotation(float t) const {
    return engine::Quaternion::LookRotation(EvaluateTangent(t), Vector3::Up());
}

// Repeated interpolation (de Casteljau) gives both halves' control points. They share p0123, so
// they meet exactly.
std::array<Spline, 2> Spline::SplitAt(float t) const {
    const Vector3 p01 = Lerp(p0, p1, t);
    const Vector3 p12 = Lerp(p1, p2, t);
    const Vector3 p23 = Lerp(p2, p3, t);
    const Vector3 p012 = Lerp(p01, p12, t);
    const Vector3 p123 = Lerp(p12, p23, t);
    const Vector3 p0123 = Lerp(p012, p123, t);
    return {Spline(p0, p01, p012, p0123), Spline(p0123, p123, p23, p3)};
}

std::vector<float> Spline::EvaluateAtX(float x) const {
    return ParametersFor(p0.x - x, p1.x - x, p2.x - x, p3.x - x);
}

std::vector<float> Spline::EvaluateAtY(float y) const {
    return ParametersFor(p0.y - y, p1.y - y, p2.y - y, p3.y - y);
}

// Keeps only roots on the segment, in the solver's order, not sorted. Control values 0, 1, 2, 3
// with target 1.5 give a = b = 0, c = 3, d = -1.5, hence t = 0.5.
std::vector<float> Spline::ParametersFor(float a0, float a1, float a2, float a3) const {
    const float a = -a0 + 3.0f * a1 - 3.0f * a2 + a3;
    const float b = 3.0f * a0 - 6.0f * a1 + 3.0f * a2;
    const float c = -3.0f * a0 + 3.0f * a1;
    const float d = a0;
    std::vector<float> parameters;
    for (float t : SolveQubic(a, b, c, d)) {
        if (t >= 0.0f && t <= 1.0f) {  // false for NaN
            parameters.push_back(t);
        }
    }
    return parameters;
}

float Spline::Crt(float v) {
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is handled
    // apart.
    return v < 0.0f ? -std::pow(-v, OneThird) : std::pow(v, OneThird);
}

std::vector<float> Spline::SolveQubic(float a, float b, float c, float d) {
    if (IsZero(a)) {
        // Dividing by a would give only NaN and infinities and lose the segment's real crossings.
        return SolveQuadratic(b, c, d);
    }
    const float B = b / a;
    const float C = c / a;
    const float D = d / a;
    // Substituting t = y - B/3 removes the square term and leaves y^3 + p y + q = 0; each root is
    // shifted back on return.
    const float p = (3.0f * C - B * B) / 3.0f;
    const float q = (2.0f * B * B * B - 9.0f * B * C + 27.0f * D) / 27.0f;
    const float shift = B / 3.0f;

    if (IsZero(p)) {
        return {Crt(-q) - shift};
    }
    if (IsZero(q)) {
        // t^3 + p t = 0: the root t = 0 belongs with the pair.
        const float root = std::sqrt(-p);
        return {root - shift, -root - shift, -shift};
    }
    const float delta = std::pow(p / 3.0f, 3.0f) + std::pow(q / 2.0f, 2.0f);
    if (IsZero(delta)) {
        // A double root and a simple one.
        const float u = Crt(q / 2.0f);
        return {u - shift, -2.0f * u - shift};
    }
    if (delta > 0.0f) {
        const float root = std::sqrt(delta);
        // One real root: p = 3, q = -4 gives 1.618 - 0.618 = 1.
        return {Crt(root - q / 2.0f) - Crt(root + q / 2.0f) - shift};
    }
    // A negative delta means p is negative and the acos argument lies within -1 and 1. For p = -7,
    // q = 6 the roots are 2, -3 and 1.
    const float r = std::sqrt(std::pow(-p / 3.0f, 3.0f));
    const float phi = std::acos(-q / (2.0f * r));
    const float m = 2.0f * std::pow(r, OneThird);
    return {m * std::cos(phi / 3.0f) - shift, m * std::cos((phi + 6.2831855f) / 3.0f) - shift,
            m * std::cos((phi + 12.566371f) / 3.0f) - shift};
}

}  // namespace Common::Spline
