/*
 * Joins the points with one cubic segment per pair, bends the segments so that they meet smoothly,
 * then samples them in order. Sampling goes through Spline::Evaluate, which yields only x and y,
 * so every sample has z 0.
 */
#include "game/Scripts/Common/Spline/BezierUtils.h"

#include <cstddef>

namespace Common::Spline {

namespace {

using engine::Vector3;

Vector3 Unit(const Vector3& v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : Vector3::Zero();
}

}  // namespace

bool BezierUtils::CalculateComplicatedBezier(const std::vector<Vector3>& points,
                                             std::optional<std::vector<Vector3>>& result, int resolution) {
    if (points.size() < 3) {
        result.reset();
        return false;
    }
    std::vector<Spline> segments;
    segments.reserve(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        segments.emplace_back(points[i], points[i], points[i + 1], points[i + 1]);
    }
    CalculateSegmentTangents(segments);

    std::vector<Vector3> samples;
    // A negative resolution would turn into a huge size here; with zero or less the result is an
    // empty list and true.
    if (resolution > 0) {
        samples.reserve(segments.size() * static_cast<std::size_t>(resolution));
    }
    for (const Spline& segment : segments) {
        for (int i = 0; i < resolution; ++i) {
            const engine::Vector2 point =
                segment.Evaluate(static_cast<float>(i) / static_cast<float>(resolution));
            samples.emplace_back(point.x, point.y, 0.0f);
        }
    }
    result = std::move(samples);
    return true;
}

void BezierUtils::CalculateSegmentTangents(std::vector<Spline>& segments) {
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        const Vector3 before = segments[i].p0;
        const Vector3 joint = segments[i].p3;
        const Vector3 after = segments[i + 1].p3;
        // Each leg counts equally whatever its length. For (0,0), (4,0), (4,3) the tangent is
        // about (0.71, 0.71), putting the handles at (3.29, -0.71) and (4.71, 0.71).
        const Vector3 tangent = Unit(Unit(joint - before) + Unit(after - joint));
        segments[i].p2 = joint - tangent;
        segments[i + 1].p1 = joint + tangent;
    }
}

}  // namespace Common::Spline
