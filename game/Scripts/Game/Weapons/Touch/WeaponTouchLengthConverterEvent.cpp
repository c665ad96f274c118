/*
 * Polls the converter once a frame.
 */
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverterEvent.h"

namespace Game::Weapons::Touch {

void WeaponTouchLengthConverterEvent::Update() {
    if (!LengthConverter) {
        return;
    }
    const float value = LengthConverter->ConverterValue();
    // With a threshold of 0.5, 0.3 then 0.6 fires; 0.6 then 0.7 does not.
    if (value >= ConverterValueForEvent && ConverterValueForEvent >= prevConverterValue) {
        Event.Invoke();
    }
    prevConverterValue = value;
}

}  // namespace Game::Weapons::Touch
