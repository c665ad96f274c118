/*
 * Asks the registered weapon switcher to bring back the last weapon, on request or on disable;
 * with no switcher registered the call does nothing.
 */
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponResetter.h"

#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::Weapons::WeaponSwitch {

void WeaponResetter::OnDisable() {
    if (ResetOnDisable) {
        ResetWeapon();
    }
}

void WeaponResetter::ResetWeapon() {
    if (auto switcher = GameServices::GameServicesHub::WeaponSwitcher()) {
        switcher->ResetWeapon();
    }
}

}  // namespace Game::Weapons::WeaponSwitch
