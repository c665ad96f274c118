#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Touch {

// Turns its object to point at the finger, ignoring a finger that stays within aimIgnoreAreaRadius;
// with inverseRotation it points away from it. With aimToTobbleAtStart a touch starts by pointing
// at the current character's body instead, when there is a character.
class WeaponTransformRotationFromTouch final : public engine::ComponentT<WeaponTransformRotationFromTouch> {
public:
    void StartTouch(const engine::Vector2& position);
    void UpdateTouch(const engine::Vector2& position);

    const engine::Vector2& AimVector() const { return aimVector; }
    void AimVector(const engine::Vector2& value) { aimVector = value; }

    bool aimToTobbleAtStart = false;
    bool inverseRotation = false;
    float aimIgnoreAreaRadius = 0.0f;

private:
    engine::Vector2 aimVector;
};

}  // namespace Game::Weapons::Touch
