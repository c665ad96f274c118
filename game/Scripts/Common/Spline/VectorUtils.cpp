/*
 * Evaluates a quadratic Bezier by repeated linear interpolation; at t = 0.5 start, handle and end
 * weigh 0.25, 0.5 and 0.25.
 */
#include "game/Scripts/Common/Spline/VectorUtils.h"

#include <algorithm>

namespace Common::Spline {

using engine::Vector3;

Vector3 VectorUtils::GetPointOnSpline(const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector3 a = p1 + (p2 - p1) * t;
    const Vector3 b = p2 + (p3 - p2) * t;
    return a + (b - a) * t;
}

}  // namespace Common::Spline
