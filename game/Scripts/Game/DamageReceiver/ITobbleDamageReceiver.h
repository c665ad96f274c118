/*
 * Declares the second half of a hit on a character part, its visible marks and its blood, kept
 * apart from the health damage in IDamageReceiver. Each call takes the source of the hit and the
 * weapon's configuration, plus the weapon-side helper that the effect needs. The helpers are raw
 * pointers, and an implementation has to expect null for them.
 */
#pragma once

#include <memory>

#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"

namespace engine {
class GameObject;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::DamageReceiver {
class IWeaponTobblePartDamage;
class IWeaponBloodSettingsHandler;
}  // namespace Game::DamageReceiver

namespace Game::DamageReceiver {

// The marks and blood of a hit on a character part; weapons call them after the damage call for the
// same contact.
class ITobbleDamageReceiver {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    virtual ~ITobbleDamageReceiver() = default;

    // partDamage is what lets a mark also lower the part's own health; without it only plain marks
    // can be left.
    virtual void ApplyDamageMark(IDamageSource& damageSource,
                                 const std::shared_ptr<WeaponConfig>& weaponConfig,
                                 IWeaponTobblePartDamage* partDamage) = 0;
    virtual void ApplyWallDamageMark(IDamageSource& damageSource,
                                     const std::shared_ptr<WeaponConfig>& weaponConfig,
                                     IWeaponTobblePartDamage* partDamage) = 0;
    virtual void ApplyPhysDamageMark(IDamageSource& damageSource,
                                     const std::shared_ptr<WeaponConfig>& weaponConfig,
                                     IWeaponTobblePartDamage* partDamage) = 0;
    // Takes a decal template instead of a part manipulation, and the mark is placed at the
    // source's GetDamagePos.
    virtual void ApplyPhysPositionedDamageMark(IDamageSource& damageSource,
                                               const std::shared_ptr<WeaponConfig>& weaponConfig,
                                               engine::GameObject* markDecalTemplate) = 0;
    virtual void ApplyExplosiveDamageMark(IDamageSource& damageSource,
                                          const std::shared_ptr<WeaponConfig>& weaponConfig,
                                          IWeaponTobblePartDamage* partDamage) = 0;
    // The handler emits the blood itself; blood spots on the part come from the weapon's
    // configuration.
    virtual void ApplyBlood(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                            IWeaponBloodSettingsHandler* bloodSettingsHandler) = 0;
};

}  // namespace Game::DamageReceiver
