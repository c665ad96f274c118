#pragma once

#include "game/Scripts/Game/Weapons/Typical/MagicWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MagicWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchController.h"

namespace Game::Weapons::WeaponControllers {

// Holds the fingers it wins and does nothing with them: magic weapons read the touches themselves.
class MagicWeaponController
    : public WeaponTouchController<Typical::MagicWeaponItem, MagicWeaponControllerSettings> {
public:
    MagicWeaponController() : WeaponTouchController("MagicWeaponItem", "MagicWeaponControllerSettings") {}

    ITouchHandler* StartTouch(int, const engine::Vector2&) override { return this; }
    void UpdateTouch(int, const engine::Vector2&) override {}
    void EndTouch(int, const engine::Vector2&) override {}
};

}  // namespace Game::Weapons::WeaponControllers
