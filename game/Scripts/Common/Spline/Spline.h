#pragma once

#include <array>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Common::Spline {

// One cubic Bezier segment: ends p0 and p3, handles p1 and p2. The rope renderer places its knot on
// it and the trajectory flyer samples paths of them. Plain value; single-precision math.
class Spline {
public:
    Spline() = default;
    Spline(const engine::Vector3& start, const engine::Vector3& startHandle, const engine::Vector3& endHandle,
           const engine::Vector3& end)
        : p0(start), p1(startHandle), p2(endHandle), p3(end) {}

    // x and y of the curve at t (not clamped); z plays no part.
    engine::Vector2 Evaluate(float t) const;
    // Unit derivative at t, or the zero vector where the curve stands still.
    engine::Vector3 EvaluateTangent(float t) const;
    // Looks along the tangent with world up as up.
    engine::Quaternion EvaluateRotation(float t) const;
    // Two segments meeting at the point for t (de Casteljau); t outside [0, 1] extrapolates.
    std::array<Spline, 2> SplitAt(float t) const;

    // Every parameter in [0, 1] at which the curve's x (or y) equals the value, in the solver's order.
    std::vector<float> EvaluateAtX(float x) const;
    std::vector<float> EvaluateAtY(float y) const;

    // Real roots of a*t^3 + b*t^2 + c*t + d, possibly NaN or out of range; callers filter. A zero
    // cubic (or quadratic) coefficient falls back to the lower-degree equation.
    static std::vector<float> SolveQubic(float a, float b, float c, float d);
    // Real cube root.
    static float Crt(float v);

    engine::Vector3 p0;
    engine::Vector3 p1;
    engine::Vector3 p2;
    engine::Vector3 p3;

private:
    std::vector<float> ParametersFor(float a0, float a1, float a2, float a3) const;
};

}  // namespace Common::Spline
