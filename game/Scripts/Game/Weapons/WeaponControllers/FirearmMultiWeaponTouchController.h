#pragma once

#include <memory>
#include <vector>

#include "game/Scripts/Game/Weapons/Typical/FirearmMultiWeaponItemBase.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchController.h"

namespace Game::Weapons::WeaponControllers {

// Drives a multi-barrel gun: one firearm controller per barrel, in barrel order, each finger handed
// to the barrel at clamp(finger, 0, barrels - 1). The barrel controllers take no fingers themselves
// (only this controller, at its item's priority, is registered), so a finger always reaches its
// barrel through the multi controller.
class FirearmMultiWeaponTouchController
    : public WeaponTouchController<Typical::FirearmMultiWeaponItemBase, FirearmWeaponControllerSettings> {
public:
    FirearmMultiWeaponTouchController();

    void Initialize(Weapons::WeaponItem* item,
                    const std::shared_ptr<WeaponControllerSettings>& value) override;
    void Deinitialize() override;
    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    const std::vector<std::unique_ptr<FirearmWeaponTouchController>>& SingleControllers() const {
        return singleControllers;
    }
    // The barrel controller of the finger, or nullptr without barrels.
    FirearmWeaponTouchController* ControllerOf(int fingerId) const;

private:
    std::vector<std::unique_ptr<FirearmWeaponTouchController>> singleControllers;
};

}  // namespace Game::Weapons::WeaponControllers
