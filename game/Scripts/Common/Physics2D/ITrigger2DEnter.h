#pragma once

namespace engine {
class Collider2D;
}  // namespace engine

namespace Common::Physics2D {

// Told by a contact relay when a collider enters a relay's trigger (with the relay's own collider).
class ITrigger2DEnter {
public:
    virtual ~ITrigger2DEnter() = default;

    virtual void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* thisCollider) = 0;
};

}  // namespace Common::Physics2D
