#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// A circle of the given radius around the offset; the radius grows with the object's largest scale.
class CircleCollider2D final : public ComponentT<CircleCollider2D, Collider2D> {
public:
    CircleCollider2D() = default;

    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const LocalToBody& map, ShapeSink& sink) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
