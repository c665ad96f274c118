#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"

#include <algorithm>

namespace Game::Weapons::Touch {

void WeaponTouchLengthConverter::StartTouch(const engine::Vector2& position) {
    startPosition = position;
    CalculateValue(position);
}

void WeaponTouchLengthConverter::CalculateValue(const engine::Vector2& position) {
    const float distance = engine::Vector2::Distance(startPosition, position);
    const float range = maxLength - minLength;
    float input;
    if (range > 0.0f) {
        input = (std::clamp(distance, minLength, maxLength) - minLength) / range;
    } else {
        // Equal (or swapped) lengths: a step at maxLength rather than a division by zero.
        input = distance >= maxLength ? 1.0f : 0.0f;
    }
    converterValue = valueCurve.Evaluate(input);
}

}  // namespace Game::Weapons::Touch
