#pragma once

#include <memory>

#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::DamageReceiver {

// Whatever a weapon can damage. A coefficient of -1 means the hit carries no physical measure and
// the weapon's plain damage value applies.
class IDamageReceiver {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    virtual ~IDamageReceiver() = default;

    // True: one explosion damages receivers of this class only once.
    virtual bool CanTakeDamageOnce() const = 0;
    virtual void ApplyDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                             float damagePhysicsCoeff) = 0;
    virtual void ApplyFireDamage(IDamageSource& damageSource,
                                 const std::shared_ptr<WeaponConfig>& weaponConfig) = 0;
    virtual void ApplyPhysObjectDamage(IDamageSource& damageSource,
                                       const std::shared_ptr<WeaponConfig>& weaponConfig,
                                       float damagePhysicsCoeff) = 0;
    virtual void ApplyWallDamage(IDamageSource& damageSource,
                                 const std::shared_ptr<WeaponConfig>& weaponConfig,
                                 float damagePhysicsCoeff) = 0;
    virtual void ApplyExplosiveDamage(IDamageSource& damageSource,
                                      const std::shared_ptr<WeaponConfig>& weaponConfig,
                                      float damagePhysicsCoeff) = 0;
};

}  // namespace Game::DamageReceiver
