/*
 * Gathers what an explosion needs from two places, the weapon service and the character, then
 * hands the flagged parts to the damage controller in one call. If any piece is absent, nothing
 * explodes.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobblePartExplosionMarker.h"

#include "game/Scripts/Game/GameServices/ServiceContract.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IWeaponInHand.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobblePartExplosionMarker::Activate(Tobble& tobble) {
    const IWeaponInHand* switcher = GameServices::ServiceContract<IWeaponInHand>::Get();
    // A missing service yields a default weapon, leaving the source test below to deal with it.
    const IWeaponInHand::Active weapon =
        switcher != nullptr ? switcher->ActiveWeapon() : IWeaponInHand::Active{};
    TobbleDamageController* damage = tobble.DamageController();
    // The source is passed on dereferenced, so it must be non-null by then.
    if (weapon.source == nullptr || damage == nullptr || tobble.Skeleton() == nullptr) {
        return;
    }
    damage->ExplodeParts(tobble.Skeleton()->GetPartsByFlags(partForExplode), explosionImpulse,
                         moneyForExplosion, *weapon.source, weapon.config, isKillTobbleAfterExplosion,
                         explosionEffect);
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
