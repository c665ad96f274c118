/*
 * Builds the box as a single polygon in the body's frame; a new size takes effect through
 * ShapeChanged.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"

namespace engine {

void BoxCollider2D::SetSize(const Vector2& size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const LocalToBody& map, ShapeSink& sink) const {
    // Box2D refuses degenerate polygons; keep a sliver of the slop at least.
    const float minHalf = b2_linearSlop;
    // Half extents stay positive under a mirroring scale: width 2 at scale -3 gives 3. A zero size
    // falls back to minHalf.
    const Vector2 half{std::max(std::abs(_size.x * map.scaleXY.x) * 0.5f, minHalf),
                       std::max(std::abs(_size.y * map.scaleXY.y) * 0.5f, minHalf)};
    const Vector2 center = map.Point(Offset());
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y, physics2d::ToB2(center), std::atan2(map.sinA, map.cosA));
    sink.Add(shape);
}

}  // namespace engine
