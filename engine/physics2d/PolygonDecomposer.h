#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::physics2d {

// Splits a simple polygon outline (either winding, possibly concave) into convex pieces of at most
// `maxVertices` vertices, counter-clockwise, as Box2D's polygon shapes need. Concave outlines are
// ear-clipped into triangles and the triangles merged back greedily while the union stays convex;
// convex outlines with too many vertices are cut into fans. Degenerate pieces (no area, vertices
// closer than `weldDistance`) are dropped.
class PolygonDecomposer {
public:
    static std::vector<std::vector<Vector2>> Decompose(std::span<const Vector2> outline,
                                                       std::size_t maxVertices, float weldDistance);
    static float SignedArea(std::span<const Vector2> polygon);
    static bool IsConvex(std::span<const Vector2> polygon);
};

}  // namespace engine::physics2d
