#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// An open line through the points (at least two), e.g. arena floors and walls; it has no inside.
class EdgeCollider2D final : public ComponentT<EdgeCollider2D, Collider2D> {
public:
    EdgeCollider2D() = default;

    const std::vector<Vector2>& Points() const noexcept { return _points; }
    // Fewer than two points, or points closer than Box2D's weld distance, are refused with
    // ArgumentException.
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(const LocalToBody& map, ShapeSink& sink) const override;

private:
    std::vector<Vector2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
