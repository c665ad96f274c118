#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElementSlider.h"

namespace Game::Weapons::Touch::Elements {

// A slider whose knob glides on after the finger lifts, towards the end the finger last moved to,
// starting at the finger's vertical speed (capped at `MaxSpeed`) and slowing by `Decceleration` per
// second (without deceleration it runs at `MaxSpeed`). The glide moves one step per frame, the first
// at once; it ends within `MinDistanceToObjectToStop` of its end, when it starts too slow, when its
// speed reaches 0, or when a finger takes the knob.
class WeaponInputElementSliderWithDeceleration final
    : public engine::ComponentT<WeaponInputElementSliderWithDeceleration, WeaponInputElementSlider> {
public:
    float MaxSpeed = 0.0f;
    float Decceleration = 0.1f;
    float MinDistanceToObjectToStop = 0.1f;

    void OnDestroy() override;
    void Update() override;

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    void StartMovement();
    void StopMovementToTarget();

    bool IsGliding() const { return gliding; }
    float CurrentSpeed() const { return currentSpeed; }
    const engine::Vector2& Target() const { return target; }

private:
    void GlideStep();

    bool gliding = false;
    engine::Vector2 prevPosition = engine::Vector2(0.0f, 0.0f);
    float currentSpeed = 0.0f;
    engine::Vector2 target = engine::Vector2(0.0f, 0.0f);
};

}  // namespace Game::Weapons::Touch::Elements
