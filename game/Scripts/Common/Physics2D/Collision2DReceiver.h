#pragma once

#include "engine/base/Event.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/scene/ComponentT.h"

namespace Common::Physics2D {

// Raises its event when a collision with its object begins.
class Collision2DReceiver final : public engine::ComponentT<Collision2DReceiver>,
                                  public engine::IContactListener2D {
public:
    Collision2DReceiver() = default;
    // A copy starts without listeners.
    Collision2DReceiver(const Collision2DReceiver&) : ComponentT() {}

    engine::Event<const engine::Collision2D&>& OnCollision2DEnterEvent() { return onCollision2DEnterEvent; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        onCollision2DEnterEvent.Invoke(collision);
    }

private:
    engine::Event<const engine::Collision2D&> onCollision2DEnterEvent;
};

}  // namespace Common::Physics2D
