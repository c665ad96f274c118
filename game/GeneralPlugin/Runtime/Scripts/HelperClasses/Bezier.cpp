/*
 * Evaluates Bezier polynomials directly and samples them into point lists through one shared
 * helper. The curve functions wrap a point function in a lambda of t and leave the spacing to that
 * helper. Simpler cases are passed down: a cubic with matching pivots becomes a quadratic, and a
 * quadratic with zero curviness becomes a line.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Bezier.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/math/Vector2.h"

namespace Modules::General::HelperClasses {

namespace {

using engine::Vector3;

template <class PointAt>
std::vector<Vector3> Sample(int pointsCount, PointAt pointAt) {
    std::vector<Vector3> points;
    if (pointsCount <= 0) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(pointsCount));
    // For 4 points the step is 0.25 and t takes 0.25, 0.5, 0.75 and 1. The count is positive here,
    // so the division is defined.
    const float step = 1.0f / static_cast<float>(pointsCount);
    for (int i = 0; i < pointsCount; ++i) {
        points.push_back(pointAt(step * static_cast<float>(i + 1)));
    }
    return points;
}

}  // namespace

// t is not clamped: 0 gives start, 1 gives end, and 2 gives a point as far again beyond the end.
Vector3 Bezier::GetLinearPoint(const Vector3& start, const Vector3& end, float t) {
    return start + (end - start) * t;
}

Vector3 Bezier::GetQuadraticPoint(const Vector3& start, const Vector3& end, const Vector3& pivot, float t) {
    const float u = 1.0f - t;
    // The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is pulled towards
    // the pivot without reaching it in general.
    return start * (u * u) + pivot * (2.0f * u * t) + end * (t * t);
}

Vector3 Bezier::GetCubicPoint(const Vector3& start, const Vector3& end, const Vector3& firstPivot,
                              const Vector3& secondPivot, float t) {
    const float u = 1.0f - t;
    return start * (u * u * u) + firstPivot * (3.0f * u * u * t) + secondPivot * (3.0f * u * t * t) +
           end * (t * t * t);
}

std::vector<Vector3> Bezier::GetLinearCurve(const Vector3& start, const Vector3& end, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetLinearPoint(start, end, t); });
}

std::vector<Vector3> Bezier::GetQuadraticCurve(const Vector3& start, const Vector3& end, const Vector3& pivot,
                                               int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetQuadraticPoint(start, end, pivot, t); });
}

std::vector<Vector3> Bezier::GetQuadraticCurve(const Vector3& start, const Vector3& end, float curviness,
                                               int pointsCount) {
    // No positive float is below denorm_min, so only a curviness of exactly zero takes this
    // branch.
    if (std::fabs(curviness) < std::numeric_limits<float>::denorm_min()) {
        return GetLinearCurve(start, end, pointsCount);
    }
    const engine::Vector2 from(start.x, start.y);
    const engine::Vector2 to(end.x, end.y);
    const engine::Vector2 middle = from + (to - from) * 0.5f;
    // From (0, 0) to (10, 0) with curviness 1 the offset is 5, v is (-5, 0) and the pivot lands at
    // (5, -5). The length includes z, while the pivot's own z is always 0.
    const float offset = (start - end).Magnitude() * 0.5f * curviness;
    const engine::Vector2 v = middle - to;
    const engine::Vector2 side = engine::Vector2(-v.y, v.x) * (offset / v.Magnitude());
    const Vector3 pivot(middle.x + side.x, middle.y + side.y, 0.0f);
    return GetQuadraticCurve(start, end, pivot, pointsCount);
}

std::vector<Vector3> Bezier::GetCubicCurve(const Vector3& start, const Vector3& end,
                                           const Vector3& firstPivot, const Vector3& secondPivot,
                                           int pointsCount) {
    // Compares squared distance, so pivots closer than about 0.00001 count as one and the first is
    // used.
    if ((firstPivot - secondPivot).SqrMagnitude() < 9.9999994e-11f) {
        return GetQuadraticCurve(start, end, firstPivot, pointsCount);
    }
    return Sample(pointsCount,
                  [&](float t) { return GetCubicPoint(start, end, firstPivot, secondPivot, t); });
}

}  // namespace Modules::General::HelperClasses
