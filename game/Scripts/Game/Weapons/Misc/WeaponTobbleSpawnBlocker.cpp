/*
 * Registers and unregisters this object's transform with the character service, with isRegistered
 * keeping the two calls paired.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleSpawnBlocker.h"

#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::Misc {

void WeaponTobbleSpawnBlocker::RegisterBlocker() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    // Without a service the flag stays false, so a later call can still register.
    if (isRegistered || characters == nullptr) {
        return;
    }
    characters->RegisterSpawnBlocker(&GetTransform());
    isRegistered = true;
}

void WeaponTobbleSpawnBlocker::UnregisterBlocker() {
    // Disabling and destroying both lead here; the second call finds the flag cleared and does
    // nothing.
    if (!isRegistered) {
        return;
    }
    isRegistered = false;
    if (auto characters = GameServices::GameServicesHub::CharacterService()) {
        characters->UnregisterSpawnBlocker(&GetTransform());
    }
}

}  // namespace Game::Weapons::Misc
