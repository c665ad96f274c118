#pragma once

#include "engine/math/Vector2.h"
#include "game/Scripts/Game/Weapons/Typical/LaunchWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/LaunchWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchController.h"

namespace Game::Weapons::WeaponControllers {

// A touch puts the launch item's launcher under the finger and aims it at the character's Body part
// (straight down, (0, -1), without one); moving trails the finger at aimAreaRadius and aims at the
// nearest intact part (at the finger's offset without a character); releasing spawns.
class LaunchWeaponController
    : public WeaponTouchController<Typical::LaunchWeaponItem, LaunchWeaponControllerSettings> {
public:
    LaunchWeaponController();

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    engine::Vector2 LauncherPosition() const;
    void LauncherPosition(const engine::Vector2& position);
    const engine::Vector2& AimVector() const { return aimVector; }

private:
    void TurnTo(const engine::Vector2& aim);

    engine::Vector2 aimVector = engine::Vector2(0.0f, 0.0f);
};

}  // namespace Game::Weapons::WeaponControllers
