#pragma once

namespace engine {
class Collider2D;
}  // namespace engine

namespace Common::Physics2D {

// Told by a contact relay when each physics step while a collider stays in a relay's trigger.
class ITrigger2DStay {
public:
    virtual ~ITrigger2DStay() = default;

    virtual void TriggerStay2D(engine::Collider2D& other) = 0;
};

}  // namespace Common::Physics2D
