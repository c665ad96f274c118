#pragma once

namespace engine {
class Collision2D;
}  // namespace engine

namespace Common::Physics2D {

// Told by a contact relay when a collision with a relay's object begins.
class ICollision2DEnter {
public:
    virtual ~ICollision2DEnter() = default;

    virtual void CollisionEnter2D(const engine::Collision2D& collision) = 0;
};

}  // namespace Common::Physics2D
