/*
 * Keeps a collider's outlines as editable paths and cuts them into convex Box2D shapes on demand.
 * The setters store points as given and then call ShapeChanged; no outline is checked at that
 * moment. BuildShapes reads the stored paths later, so concave or degenerate input is dealt with
 * there.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include "engine/base/Exceptions.h"
#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/PolygonDecomposer.h"

namespace engine {

void PolygonCollider2D::SetPathCount(std::size_t count) {
    _paths.resize(count);
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(std::size_t index) const {
    if (index >= _paths.size()) {
        throw ArgumentOutOfRangeException("index");
    }
    return _paths[index];
}

void PolygonCollider2D::SetPath(std::size_t index, std::vector<Vector2> points) {
    if (index >= _paths.size()) {
        throw ArgumentOutOfRangeException("index");
    }
    _paths[index] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // After SetPathCount(0) there is no path 0, so one is made here, where SetPath(0, ...) would
    // throw.
    if (_paths.empty()) {
        _paths.emplace_back();
    }
    _paths[0] = std::move(points);
    ShapeChanged();
}

std::size_t PolygonCollider2D::GetTotalPointCount() const noexcept {
    std::size_t total = 0;
    for (const auto& path : _paths) {
        total += path.size();
    }
    return total;
}

void PolygonCollider2D::BuildShapes(const LocalToBody& map, ShapeSink& sink) const {
    std::vector<Vector2> mapped;
    for (const auto& path : _paths) {
        mapped.clear();
        for (const Vector2& point : path) {
            // The offset is added in local space, before the map. Mapping comes before cutting, so
            // weld distance and winding are judged on body-space points.
            mapped.push_back(map.Point(point + Offset()));
        }
        // Box2D merges vertices closer than half the slop; stay clear of that.
        for (const auto& piece :
             physics2d::PolygonDecomposer::Decompose(mapped, b2_maxPolygonVertices, b2_linearSlop)) {
            b2Vec2 vertices[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < piece.size(); ++i) {
                vertices[i] = physics2d::ToB2(piece[i]);
            }
            b2PolygonShape shape;
            shape.Set(vertices, static_cast<int32>(piece.size()));
            sink.Add(shape);
        }
    }
}

}  // namespace engine
