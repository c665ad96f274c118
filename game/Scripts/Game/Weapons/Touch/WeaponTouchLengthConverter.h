#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Touch {

// Turns how far the finger moved from where it went down into a value through a curve: distances up
// to minLength give the curve's value at 0, from maxLength on its value at 1.
class WeaponTouchLengthConverter final : public engine::ComponentT<WeaponTouchLengthConverter> {
public:
    void StartTouch(const engine::Vector2& position);
    void CalculateValue(const engine::Vector2& position);

    float ConverterValue() const { return converterValue; }
    void ConverterValue(float value) { converterValue = value; }

    float minLength = 0.0f;
    float maxLength = 10.0f;
    engine::AnimationCurve valueCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector2 startPosition;

private:
    float converterValue = 0.0f;
};

}  // namespace Game::Weapons::Touch
