#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The result of a ray or shape cast. Tests false when nothing was hit. `centroid` is the cast
// shape's centre at the moment of the hit (the point itself for rays).
struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    Vector2 centroid;
    float distance = 0.0f;
    float fraction = 0.0f;
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;

    explicit operator bool() const noexcept { return static_cast<bool>(collider); }
    Transform* GetTransform() const;
};

}  // namespace engine
