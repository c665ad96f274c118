#pragma once

namespace engine {
class Collision2D;
}  // namespace engine

namespace Common::Physics2D {

// Told by a contact relay when a collision with a relay's object ends.
class ICollision2DExit {
public:
    virtual ~ICollision2DExit() = default;

    virtual void CollisionExit2D(const engine::Collision2D& collision) = 0;
};

}  // namespace Common::Physics2D
