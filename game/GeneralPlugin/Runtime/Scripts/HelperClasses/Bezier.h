#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Modules::General::HelperClasses {

// Points on linear, quadratic and cubic Bezier curves and whole curves sampled into point lists;
// the coin-flight animation of the interface moves coins along its cubic curve. Pure functions.
// Sampled curves hold `pointsCount` points at t = (i + 1) / count: the start is left out and the
// last point is the end.
class Bezier {
public:
    static engine::Vector3 GetLinearPoint(const engine::Vector3& start, const engine::Vector3& end, float t);
    static engine::Vector3 GetQuadraticPoint(const engine::Vector3& start, const engine::Vector3& end,
                                             const engine::Vector3& pivot, float t);
    static engine::Vector3 GetCubicPoint(const engine::Vector3& start, const engine::Vector3& end,
                                         const engine::Vector3& firstPivot,
                                         const engine::Vector3& secondPivot, float t);

    static std::vector<engine::Vector3> GetLinearCurve(const engine::Vector3& start,
                                                       const engine::Vector3& end, int pointsCount);
    static std::vector<engine::Vector3> GetQuadraticCurve(const engine::Vector3& start,
                                                          const engine::Vector3& end,
                                                          const engine::Vector3& pivot, int pointsCount);
    // Bends to the right of the way from start to end for a positive curviness (left for a negative
    // one) by half the chord times the curviness; 0 is the straight line. Start and end must differ
    // in x or y.
    static std::vector<engine::Vector3> GetQuadraticCurve(const engine::Vector3& start,
                                                          const engine::Vector3& end, float curviness,
                                                          int pointsCount);
    // Two pivots that coincide give the quadratic curve through that pivot.
    static std::vector<engine::Vector3> GetCubicCurve(const engine::Vector3& start,
                                                      const engine::Vector3& end,
                                                      const engine::Vector3& firstPivot,
                                                      const engine::Vector3& secondPivot, int pointsCount);
};

}  // namespace Modules::General::HelperClasses
