#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One point of a collision as the receiving side sees it: `collider` is the other side,
// `otherCollider` the receiver's own. The normal points from the other collider towards the own
// one; relativeVelocity is the other side's point velocity minus the own one's, taken before the
// solver ran; the impulses are those the solver applied in the step the record belongs to.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    Vector2 relativeVelocity;
    float separation = 0.0f;
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
};

}  // namespace engine
