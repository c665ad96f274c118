#pragma once

#include "engine/math/Vector3.h"
#include "game/Scripts/Game/Weapons/Typical/MeleeWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MeleeWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchController.h"

namespace Game::Weapons::WeaponControllers {

// A touch spawns the melee item's object at the first present spawn transform (offset by the touch
// point with useTouchPosition) and hands the finger to the touch handler on the object's root, which
// drags it; an object without one declines the finger. When nothing is spawned the controller keeps
// the finger and does nothing with it.
class MeleeWeaponController
    : public WeaponTouchController<Typical::MeleeWeaponItem, MeleeWeaponControllerSettings> {
public:
    MeleeWeaponController();

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int, const engine::Vector2&) override {}
    void EndTouch(int, const engine::Vector2&) override {}

    const engine::Vector3& TouchTransform() const { return touchTransform; }

private:
    engine::Vector3 touchTransform = engine::Vector3(0.0f, 0.0f, 0.0f);
};

}  // namespace Game::Weapons::WeaponControllers
