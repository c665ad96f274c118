#include "game/Scripts/Game/Weapons/Utils/WeaponRecordChecks.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/storage/ContentException.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPeriodicDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorByCollision.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorBySpeed.h"

namespace Game::Weapons::Utils {

namespace {

using BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

void RequireSoundList(const std::string& file, const WeaponConfig& config, const std::string& soundKey,
                      const std::string& holder) {
    const auto& effects = config.EffectsConfig();
    if (effects && effects->AudioClips.Dictionary().ContainsKey(soundKey)) {
        return;
    }
    throw engine::ContentException(file, "weaponEffectsConfig.AudioClips." + soundKey,
                                   "the template's " + holder + " needs the sound list \"" + soundKey + "\"");
}

// A damage table is walked in stored order up to the first key above the coefficient, so its keys
// must ascend.
template <class Table>
void RequireAscendingKeys(const std::string& file, const Table& table, const char* name) {
    bool first = true;
    int previous = 0;
    for (const auto& [key, value] : table.Dictionary()) {
        if (!first && key <= previous) {
            throw engine::ContentException(file, std::string("damageConfig.") + name,
                                           "keys must ascend in stored order (" + std::to_string(key) +
                                               " after " + std::to_string(previous) + ")");
        }
        first = false;
        previous = key;
    }
}

}  // namespace

void WeaponRecordChecks::CheckWeapon(const std::string& file, const WeaponConfig& config) {
    if (const auto& damage = config.DamageConfig()) {
        RequireAscendingKeys(file, damage->DamageValuesByForces(), "damageValuesByForce");
        RequireAscendingKeys(file, damage->DamageValuesBySpeed(), "damageValuesBySpeed");
    }
    const std::shared_ptr<engine::GameObject> weaponTemplate = config.WeaponTemplate().Get();
    if (!weaponTemplate) {
        return;
    }
    using WeaponActivators::WeaponSoundActivatorByCollision;
    using WeaponActivators::WeaponSoundActivatorBySpeed;
    if (!weaponTemplate->GetComponentsInChildren<WeaponSoundActivatorBySpeed>(true).empty()) {
        RequireSoundList(file, config, WeaponSoundActivatorBySpeed::WooshSoundKey,
                         "WeaponSoundActivatorBySpeed");
    }
    for (const auto* knock : weaponTemplate->GetComponentsInChildren<WeaponSoundActivatorByCollision>(true)) {
        const std::string key = knock->customCollisionSoundKey.empty()
                                    ? std::string(WeaponSoundActivatorByCollision::CollisionSoundKey)
                                    : knock->customCollisionSoundKey;
        RequireSoundList(file, config, key, "WeaponSoundActivatorByCollision");
    }
    for (const auto* row :
         weaponTemplate->GetComponentsInChildren<Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor>(
             true)) {
        if (row->dotsCount < 1) {
            throw engine::ContentException(
                config.WeaponTemplate().Path(),
                row->GetGameObject().Name() + ".WeaponTouchTurretTrajectoryPredictor.dotsCount",
                "dotsCount (" + std::to_string(row->dotsCount) + ") must be at least 1");
        }
    }
    // A run that waits 0 s between hits never advances its time: it would hit on every frame for good.
    for (const auto* item :
         weaponTemplate->GetComponentsInChildren<Typical::WeaponPeriodicDamageItem>(true)) {
        if (!item->useDeltaTime && item->duration > 0.0f && !(item->period > 0.0f)) {
            throw engine::ContentException(
                config.WeaponTemplate().Path(),
                item->GetGameObject().Name() + ".WeaponPeriodicDamageItem.period",
                "period (" + std::to_string(item->period) + ") must be above 0 for a duration above 0");
        }
    }
    for (const auto* area :
         weaponTemplate->GetComponentsInChildren<Typical::WeaponAreaPeriodicDamageItem>(true)) {
        if (area->damageDuration > 0.0f && !(area->damagePeriod > 0.0f)) {
            throw engine::ContentException(
                config.WeaponTemplate().Path(),
                area->GetGameObject().Name() + ".WeaponAreaPeriodicDamageItem.damagePeriod",
                "damagePeriod (" + std::to_string(area->damagePeriod) +
                    ") must be above 0 for a damageDuration above 0");
        }
    }
    for (const auto* converter :
         weaponTemplate->GetComponentsInChildren<Touch::WeaponTouchLengthConverter>(true)) {
        if (!(converter->maxLength > converter->minLength)) {
            throw engine::ContentException(
                config.WeaponTemplate().Path(),
                converter->GetGameObject().Name() + ".WeaponTouchLengthConverter.maxLength",
                "maxLength (" + std::to_string(converter->maxLength) + ") must be greater than minLength (" +
                    std::to_string(converter->minLength) + ")");
        }
    }
}

void WeaponRecordChecks::CheckWeapons(
    const BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer& weapons) {
    for (const auto& [categoryId, category] : weapons.WeaponConfigs().Dictionary()) {
        for (const auto& [weaponId, record] : category.Dictionary()) {
            if (const auto config = record.Get()) {
                CheckWeapon(record.Path() + ".json", *config);
            }
        }
    }
}

}  // namespace Game::Weapons::Utils
