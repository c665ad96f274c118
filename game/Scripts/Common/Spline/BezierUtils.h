#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/Scripts/Common/Spline/Spline.h"

namespace Common::Spline {

// Turns a list of points into a smooth chain of cubic segments and samples it; the trajectory flyer
// builds its flight path with it. No state.
class BezierUtils {
public:
    // Samples `resolution` points per segment (each segment's start, not its end), so the last input
    // point is not in the result. Fewer than three points: `result` becomes none and the answer is
    // false. Handles are one world unit long whatever the segment's length.
    static bool CalculateComplicatedBezier(const std::vector<engine::Vector3>& points,
                                           std::optional<std::vector<engine::Vector3>>& result,
                                           int resolution);

private:
    static void CalculateSegmentTangents(std::vector<Spline>& segments);
};

}  // namespace Common::Spline
