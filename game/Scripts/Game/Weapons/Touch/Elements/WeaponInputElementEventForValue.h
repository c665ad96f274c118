#pragma once

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Touch::Elements {

// Raises `Event` when an element's value crosses `ElementValueForEvent` upwards (from at or below
// it to at or above it), or, for a threshold of 0, when the value arrives at exactly 0. Bound to an
// element's OnTouchStarted and OnValueChanged; a disabled relay ignores changes.
class WeaponInputElementEventForValue final : public engine::ComponentT<WeaponInputElementEventForValue> {
public:
    float ElementValueForEvent = 0.5f;
    engine::Event<> Event;

    void TouchStarted(float value) { prevElementValue = value; }
    void ValueChanged(float value);
    bool CanSendEvent(float value) const;

private:
    float prevElementValue = 0.0f;
};

}  // namespace Game::Weapons::Touch::Elements
