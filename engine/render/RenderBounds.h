/*
 * Computes the smallest box around an array of points, giving a default-constructed Bounds for an
 * empty array.
 */
#pragma once

#include <cstddef>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned bounds of point sets, for renderers.
struct RenderBounds {
    static Bounds Of(const Vector3* points, std::size_t count) {
        if (count == 0) {
            return {};
        }
        // Starting from a real point needs no sentinel extremes, and a single point yields a
        // zero-size box.
        Vector3 min = points[0];
        Vector3 max = points[0];
        for (std::size_t i = 1; i < count; ++i) {
            min = Vector3::Min(min, points[i]);
            max = Vector3::Max(max, points[i]);
        }
        Bounds bounds;
        bounds.SetMinMax(min, max);
        return bounds;
    }
};

}  // namespace engine
