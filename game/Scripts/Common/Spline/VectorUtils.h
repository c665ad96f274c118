#pragma once

#include "engine/math/Vector3.h"

namespace Common::Spline {

// Point helpers of the curve code. No state.
class VectorUtils {
public:
    // The quadratic Bezier through p1 (start), p2 (handle) and p3 (end) at t clamped to [0, 1].
    static engine::Vector3 GetPointOnSpline(const engine::Vector3& p1, const engine::Vector3& p2,
                                            const engine::Vector3& p3, float t);
};

}  // namespace Common::Spline
