/*
 * Gathers the settings of one weapon into a single object that ReadFields fills and const
 * accessors expose. The larger sections are separate objects held by shared_ptr, and these
 * pointers are null until something is read into them. The template and the sub-weapons are asset
 * references instead, so they point at other assets rather than containing them. Nothing here
 * checks that the sections fit together; each accessor just returns what was read.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/WeaponDamageConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponDurabilityConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEconomicsConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponGettingRequirementConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponMoralityType.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponUiConfig.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponControllerSettings.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// Everything about one weapon of the catalogue: its template, damage, durability, rewards, unlock
// route, media, touch controller settings, shop pictures and the configs of the parts it spawns.
class WeaponConfig {
public:
    using SubWeapons =
        ::Utils::Collections::SerializableDictionary<std::string, engine::AssetRef<WeaponConfig>>;
    using AdditionalDamage =
        ::Utils::Collections::SerializableDictionary<std::string,
                                                     std::shared_ptr<DamageConfigs::WeaponDamageConfig>>;

    // The template instantiated when the weapon is activated (loaded on first use).
    const engine::AssetRef<engine::GameObject>& WeaponTemplate() const { return weaponTemplate; }
    WeaponDescriptions::WeaponMoralityType MoralityType() const { return moralityType; }
    // Returns a reference to the pointer held by this config, so a caller that may outlive the
    // config should copy the shared_ptr. The other section accessors work the same way.
    const std::shared_ptr<DamageConfigs::WeaponDamageConfig>& DamageConfig() const { return damageConfig; }
    const AdditionalDamage& AdditionalDamageConfigs() const { return additionalDamageConfigs; }
    const std::shared_ptr<WeaponDurabilityConfig>& DurabilityConfig() const { return durabilityConfig; }
    // The method has the same name as the type it points to, which is why the type is qualified
    // with its namespace; the requirement, effects and UI sections follow the same style.
    const std::shared_ptr<WeaponDescriptions::WeaponEconomicsConfig>& WeaponEconomicsConfig() const {
        return weaponEconomicsConfig;
    }
    const std::shared_ptr<WeaponDescriptions::WeaponGettingRequirementConfig>& GettingRequirementConfig()
        const {
        return gettingRequirementConfig;
    }
    const std::shared_ptr<WeaponDescriptions::WeaponEffectsConfig>& EffectsConfig() const {
        return weaponEffectsConfig;
    }
    const std::shared_ptr<Weapons::WeaponControllers::WeaponControllerSettings>& WeaponControllerSettings()
        const {
        return weaponControllerSettings;
    }
    const std::shared_ptr<WeaponDescriptions::WeaponUiConfig>& UiConfig() const { return uiConfig; }
    const SubWeapons& SubWeaponConfigs() const { return subWeaponConfigs; }
    bool DestroyOnWeaponSwitch() const { return destroyOnWeaponSwitch; }
    bool DestroyOnTobbleKill() const { return destroyOnTobbleKill; }
    bool DestroyTrashBinElementsBeforeSpawn() const { return destroyTrashBinElementsBeforeSpawn; }

    // Hands each member to the reader under a quoted name. That name, not the member's own, is
    // what the reader receives, so a member can be renamed freely while its string has to keep
    // matching the stored data. A new member needs a line here, or it will stay at its default.
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("weaponTemplate", weaponTemplate);
        reader.Field("templateBundleLink", templateBundleLink);
        reader.Field("moralityType", moralityType);
        reader.Field("damageConfig", damageConfig);
        // Further damage configs by string id, kept beside the main one; each value is a
        // shared_ptr, so an id that is present does not by itself prove that its config is
        // non-null.
        reader.Field("additionalDamageConfigs", additionalDamageConfigs);
        reader.Field("durabilityConfig", durabilityConfig);
        reader.Field("weaponEconomicsConfig", weaponEconomicsConfig);
        reader.Field("gettingRequirementConfig", gettingRequirementConfig);
        reader.Field("weaponEffectsConfig", weaponEffectsConfig);
        reader.Field("weaponControllerSettings", weaponControllerSettings);
        reader.Field("uiConfig", uiConfig);
        reader.Field("subWeaponConfigs", subWeaponConfigs);
        reader.Field("destroyOnWeaponSwitch", destroyOnWeaponSwitch);
        reader.Field("destroyOnTobbleKill", destroyOnTobbleKill);
        reader.Field("destroyTrashBinElementsBeforeSpawn", destroyTrashBinElementsBeforeSpawn);
    }

private:
    engine::AssetRef<engine::GameObject> weaponTemplate;
    engine::Json templateBundleLink;  // carried, read by nothing
    // Good is the value 0 of the enum, so an unread config and one with a stored 0 look the same.
    WeaponDescriptions::WeaponMoralityType moralityType = WeaponDescriptions::WeaponMoralityType::Good;
    std::shared_ptr<DamageConfigs::WeaponDamageConfig> damageConfig;
    AdditionalDamage additionalDamageConfigs;
    // The pointed-to class is abstract, so the object behind it has to be a concrete subclass such
    // as FirearmDurabilityConfig. That subclass's own ReadFields must be the one that runs, since
    // the method is not virtual and the base version reads only reloadTime.
    std::shared_ptr<WeaponDurabilityConfig> durabilityConfig;
    std::shared_ptr<WeaponDescriptions::WeaponEconomicsConfig> weaponEconomicsConfig;
    std::shared_ptr<WeaponDescriptions::WeaponGettingRequirementConfig> gettingRequirementConfig;
    std::shared_ptr<WeaponDescriptions::WeaponEffectsConfig> weaponEffectsConfig;
    std::shared_ptr<Weapons::WeaponControllers::WeaponControllerSettings> weaponControllerSettings;
    std::shared_ptr<WeaponDescriptions::WeaponUiConfig> uiConfig;
    // A class cannot hold members of its own type by value, so the parts are asset references.
    // Each part is a full WeaponConfig and can list sub-weapons of its own.
    SubWeapons subWeaponConfigs;
    // This flag and the next start as true, while the trash bin flag starts as false: without
    // data, a weapon is marked to be destroyed on a switch and on a kill, but not to clear those
    // elements first.
    bool destroyOnWeaponSwitch = true;
    bool destroyOnTobbleKill = true;
    bool destroyTrashBinElementsBeforeSpawn = false;
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions
