/*
 * Gives the weapon components one way to find the character and to test a remembered pointer to
 * it.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleSettingsUtils.h"

#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::Misc {

TobbleModule::Tobble* CurrentTobble() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    return characters != nullptr ? characters->Tobble() : nullptr;
}

bool IsCurrentTobble(const TobbleModule::Tobble* tobble) {
    // Only addresses are compared, so a stale pointer is not dereferenced; the null test keeps
    // null from matching an absent character.
    return tobble != nullptr && CurrentTobble() == tobble;
}

}  // namespace Game::Weapons::Misc
