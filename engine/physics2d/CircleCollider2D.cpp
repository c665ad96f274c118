/*
 * Builds the collider's single circle in the body's frame.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>

#include "engine/physics2d/B2Convert.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const LocalToBody& map, ShapeSink& sink) const {
    b2CircleShape shape;
    shape.m_p = physics2d::ToB2(map.Point(Offset()));
    // The radius loses its sign: -0.5 at scale (2, 1) gives 1. Zero is raised to b2_linearSlop.
    shape.m_radius = std::max(map.Length(std::abs(_radius)), b2_linearSlop);
    sink.Add(shape);
}

}  // namespace engine
