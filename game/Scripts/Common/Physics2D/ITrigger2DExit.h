#pragma once

namespace engine {
class Collider2D;
}  // namespace engine

namespace Common::Physics2D {

// Told by a contact relay when a collider leaves a relay's trigger.
class ITrigger2DExit {
public:
    virtual ~ITrigger2DExit() = default;

    virtual void TriggerExit2D(engine::Collider2D& other) = 0;
};

}  // namespace Common::Physics2D
