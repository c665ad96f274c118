/*
 * Looks the weapon switcher up in the services hub on each call instead of storing it, so the
 * component keeps no state.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponOnTrashBinSwitcher.h"

#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::Weapons::Controls::Spawn {

void WeaponOnTrashBinSwitcher::OnTrashBinActivated() {
    if (auto switcher = GameServices::GameServicesHub::WeaponSwitcher()) {
        switcher->ResetWeapon();
    }
}

}  // namespace Game::Weapons::Controls::Spawn
