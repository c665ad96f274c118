#pragma once

#include <span>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Rigidbody2D.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

// Read-only views of the Box2D objects behind the physics components, for the physics layer's own
// tests and diagnostics. The components keep their Box2D side private to the physics layer
// (friendship); nothing here changes it.
class PhysicsProbe {
public:
    static const b2Body* Body(const Rigidbody2D& body) noexcept { return body.B2Body(); }
    static std::span<b2Fixture* const> Fixtures(const Collider2D& collider) noexcept {
        return collider.Fixtures();
    }
    static const b2Joint* Joint(const Joint2D& joint) noexcept { return joint.B2Joint(); }
};

}  // namespace engine
