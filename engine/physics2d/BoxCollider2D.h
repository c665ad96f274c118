#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// A rectangle of the given size around the offset, turned and scaled with its object.
class BoxCollider2D final : public ComponentT<BoxCollider2D, Collider2D> {
public:
    BoxCollider2D() = default;

    const Vector2& Size() const noexcept { return _size; }
    void SetSize(const Vector2& size);

protected:
    void BuildShapes(const LocalToBody& map, ShapeSink& sink) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

}  // namespace engine
