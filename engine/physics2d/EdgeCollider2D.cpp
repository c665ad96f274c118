/*
 * Checks a polyline and emits it as one two-sided Box2D edge per pair of neighbours, so four
 * points give three shapes. A refused list leaves the old points and fixtures in place.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include <box2d/b2_edge_shape.h>

#include "engine/base/Exceptions.h"
#include "engine/physics2d/B2Convert.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 2) {
        throw ArgumentException("An edge collider needs at least two points.", "points");
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Only neighbours are compared, so a loop may end on its first point.
        if ((points[i] - points[i - 1]).SqrMagnitude() <= b2_linearSlop * b2_linearSlop) {
            throw ArgumentException("Edge collider points must not coincide.", "points");
        }
    }
    _points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const LocalToBody& map, ShapeSink& sink) const {
    std::vector<b2Vec2> vertices;
    vertices.reserve(_points.size());
    for (const Vector2& point : _points) {
        vertices.push_back(physics2d::ToB2(map.Point(point + Offset())));
    }
    // Box2D chains are one-sided; edges collide from both sides, as floors and walls must.
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(vertices[i - 1], vertices[i]);
        // The edge dies at the end of this pass, so the sink must be finished with it when Add
        // returns.
        sink.Add(edge);
    }
}

}  // namespace engine
