#pragma once

namespace engine {
class Collision2D;
}  // namespace engine

namespace Common::Physics2D {

// Told by a contact relay when each physics step while a collision with a relay's object lasts.
class ICollision2DStay {
public:
    virtual ~ICollision2DStay() = default;

    virtual void CollisionStay2D(const engine::Collision2D& collision) = 0;
};

}  // namespace Common::Physics2D
