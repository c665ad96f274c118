/*
 * Carries out a kill from a timeline for two of the marker's kill types. Activate filters the
 * type, finds the last weapon's path and its config through the game services, and passes both to
 * the character's damage controller. A missing service, path, config or controller ends in a
 * logged skip.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleKillMarker.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/ServiceContract.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IWeaponInHand.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

void TobbleKillMarker::Activate(Tobble& tobble) {
    if (KillType != TobbleKillTypeEnum::Explode && KillType != TobbleKillTypeEnum::TearAppart) {
        return;
    }
    TobbleDamageController* damage = tobble.DamageController();
    // Services may be absent: a null at one step makes the next yield null or an empty id, so a
    // single check below covers the whole chain.
    const IWeaponInHand* switcher = GameServices::ServiceContract<IWeaponInHand>::Get();
    auto configs = GameServices::GameServicesHub::ConfigsService();
    auto weapons = configs != nullptr ? configs->WeaponsConfigsContainer() : nullptr;
    const std::string weaponId = switcher != nullptr ? switcher->LastWeaponPath() : std::string();
    auto weaponConfig = weapons != nullptr && !weaponId.empty() ? weapons->TryGetConfig(weaponId) : nullptr;
    // Before any weapon was activated there is no config to kill with: skipped rather than failing
    // inside the timeline.
    if (damage == nullptr || weaponConfig == nullptr) {
        engine::Log::Warning("TobbleKillMarker: no weapon config for the last weapon [" + weaponId +
                             "], the kill is skipped");
        return;
    }
    // Explode passes true for the fourth argument and TearAppart false; this is the only
    // difference between the two.
    damage->ExplodeKill(Impulse, weaponId, weaponConfig, KillType == TobbleKillTypeEnum::Explode, true);
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
