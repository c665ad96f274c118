/*
 * Compares an element's new value with the one before it to decide whether a threshold has just
 * been reached.
 */
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElementEventForValue.h"

namespace Game::Weapons::Touch::Elements {

void WeaponInputElementEventForValue::ValueChanged(float value) {
    if (!Enabled()) {
        return;
    }
    if (CanSendEvent(value)) {
        Event.Invoke();
    }
    prevElementValue = value;
}

bool WeaponInputElementEventForValue::CanSendEvent(float value) const {
    const float threshold = ElementValueForEvent;
    if (threshold != 0.0f) {
        // With a threshold of 0.5, a change from 0.4 to 0.6 passes; 0.6 to 0.7 does not.
        return value >= threshold && value != prevElementValue && threshold >= prevElementValue;
    }
    return value == 0.0f && prevElementValue != 0.0f;
}

}  // namespace Game::Weapons::Touch::Elements
