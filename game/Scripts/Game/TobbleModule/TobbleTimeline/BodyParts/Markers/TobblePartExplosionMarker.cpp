#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobblePartExplosionMarker.h"

#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobblePartExplosionMarker::Activate(Tobble& tobble) {
    auto switcher = GameServices::GameServicesHub::WeaponSwitcher();
    Weapons::WeaponItem* weapon = switcher != nullptr ? switcher->ActiveWeapon() : nullptr;
    TobbleDamageController* damage = tobble.DamageController();
    if (weapon == nullptr || damage == nullptr || tobble.Skeleton() == nullptr) {
        return;
    }
    damage->ExplodeParts(tobble.Skeleton()->GetPartsByFlags(partForExplode), explosionImpulse,
                         moneyForExplosion, *weapon, weapon->Config(), isKillTobbleAfterExplosion,
                         explosionEffect);
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
