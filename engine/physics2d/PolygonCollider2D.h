#pragma once

#include <cstddef>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// One or more closed outlines (paths) in the object's local space, each simple but possibly concave
// or with many vertices; they are cut into convex pieces for Box2D.
class PolygonCollider2D final : public ComponentT<PolygonCollider2D, Collider2D> {
public:
    PolygonCollider2D() = default;

    std::size_t PathCount() const noexcept { return _paths.size(); }
    // Fewer paths drop the last ones; more add empty ones.
    void SetPathCount(std::size_t count);
    // Out-of-range indices raise ArgumentOutOfRangeException.
    const std::vector<Vector2>& GetPath(std::size_t index) const;
    void SetPath(std::size_t index, std::vector<Vector2> points);
    // The first path.
    const std::vector<Vector2>& Points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points);
    std::size_t GetTotalPointCount() const noexcept;

protected:
    void BuildShapes(const LocalToBody& map, ShapeSink& sink) const override;

private:
    std::vector<std::vector<Vector2>> _paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
