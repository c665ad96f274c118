/*
 * Narrows the HUD check of the base class: there must also be a weapon switcher with a locked
 * weapon to offer, and an empty id counts as none.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MainUiTryForFreeWeaponRewardedVideoPredicate.h"

#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::GameServices::OfferServices::Predicates {

bool MainUiTryForFreeWeaponRewardedVideoPredicate::Check() {
    const auto switcher = GameServicesHub::WeaponSwitcher();
    return switcher && !switcher->RandomLockedWeaponId().empty() && MainUiOfferPredicateBase::Check();
}

}  // namespace Game::GameServices::OfferServices::Predicates
