#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Touch/TouchHandler.h"

namespace Game::Weapons::Touch {

// Content-bound calls that take one world position.
using TouchEvent = engine::BoundEvent<const engine::Vector2&>;

// Takes one finger at a time, from anywhere on the screen, and passes its start, movement and end on
// as world positions to what the weapon template bound to its events.
class WeaponTouchMessagesSender final
    : public engine::ComponentT<WeaponTouchMessagesSender, Common::Touch::TouchHandler> {
public:
    TouchEvent TouchStartedEvent;
    TouchEvent TouchUpdatedEvent;
    TouchEvent TouchEndedEvent;

    bool Touched() const { return touched; }

    void OnEnable() override;
    Common::Touch::ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(TouchStartedEvent, TouchUpdatedEvent, TouchEndedEvent);
    }

private:
    bool touched = false;
};

}  // namespace Game::Weapons::Touch
