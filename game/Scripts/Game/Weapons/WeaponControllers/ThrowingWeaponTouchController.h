#pragma once

#include "engine/math/Vector2.h"
#include "game/Scripts/Game/Weapons/Typical/ThrowingWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/ThrowingWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchController.h"

namespace Game::Weapons::WeaponControllers {

// Aims a throw with finger 0 (others are declined or ignored): the weapon sits under the finger and
// its preview shows the throw from there; a drag longer than DragThreshold from the touch start
// becomes the aim (normalised with useConstThrowDistance), shorter drags keep the start aim (the
// Head part, a random direction, or straight down). Release throws from the touch start with the
// impulse aim x throwForceCoeff per unit of mass.
class ThrowingWeaponTouchController
    : public WeaponTouchController<Typical::ThrowingWeaponItem, ThrowingWeaponControllerSettings> {
public:
    static constexpr float CollisionDetectionCoeff = 1.0f;
    static constexpr float DragThreshold = 0.5f;

    ThrowingWeaponTouchController();

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    engine::Vector2 Position() const;
    void Position(const engine::Vector2& point);
    bool Touched() const { return touched; }
    const engine::Vector2& AimVector() const { return aimVector; }

private:
    engine::Vector2 Aim(const engine::Vector2& direction) const;
    void ShowPreview();

    bool touched = false;
    engine::Vector2 aimVector = engine::Vector2(0.0f, 0.0f);
    engine::Vector2 startTouchPos = engine::Vector2(0.0f, 0.0f);
};

}  // namespace Game::Weapons::WeaponControllers
