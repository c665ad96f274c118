#pragma once

#include "engine/math/Vector3.h"
#include "game/Scripts/Game/Weapons/Typical/LandingWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/LandingWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchController.h"

namespace Game::Weapons::WeaponControllers {

// A touch drops the landing item's object at the first present spawn transform (offset by the touch
// point with useTouchPosition) and hands the finger to the first touch handler on the object or its
// descendants; none declines the finger. A disabled handler, or no object, leaves the finger with
// the controller, which does nothing with it.
class LandingWeaponController
    : public WeaponTouchController<Typical::LandingWeaponItem, LandingWeaponControllerSettings> {
public:
    LandingWeaponController();

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int, const engine::Vector2&) override {}
    void EndTouch(int, const engine::Vector2&) override {}

    const engine::Vector3& TouchTransform() const { return touchTransform; }

private:
    engine::Vector3 touchTransform = engine::Vector3(0.0f, 0.0f, 0.0f);
};

}  // namespace Game::Weapons::WeaponControllers
