#pragma once

#include <memory>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/FuelTankDamageConfig.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/IWeaponExplosiveItem.h"

namespace Game::DamageReceiver::WeaponDamageReceivers {

// A fuel tank: hits wear down the hit points of the "Fuel Tank" record; at or below 0 the tank asks
// its explosive item to explode (again on every later hit).
class FuelTankDamageReceiver : public engine::ComponentT<FuelTankDamageReceiver>, public IDamageReceiver {
public:
    static constexpr const char* FuelTankDamageConfigKey = "Fuel Tank";
    using FuelTankDamageConfig =
        BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::FuelTankDamageConfig;

    engine::Ref<IWeaponExplosiveItem> weaponExplosiveItem;

    // Reads the record's damage configuration; without one the tank takes no damage (logged).
    void Start() override;

    bool CanTakeDamageOnce() const override { return false; }
    void ApplyDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                     float damagePhysicsCoeff) override;
    void ApplyFireDamage(IDamageSource& damageSource,
                         const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void ApplyPhysObjectDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                               float damagePhysicsCoeff) override;
    void ApplyWallDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                         float damagePhysicsCoeff) override;
    void ApplyExplosiveDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                              float damagePhysicsCoeff) override;
    void ApplyPeriodicDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig);

    float CurrentHealth() const { return currentHealth; }
    const std::shared_ptr<FuelTankDamageConfig>& DamageConfig() const { return damageConfig; }

protected:
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(weaponExplosiveItem);
    }

private:
    // The hitting weapon's damage against the record's full Health (not what is left).
    void ApplyDamageInternal(const std::shared_ptr<WeaponConfig>& weaponConfig, float damagePhysicsCoeff);

    std::shared_ptr<FuelTankDamageConfig> damageConfig;
    float currentHealth = 0.0f;
};

}  // namespace Game::DamageReceiver::WeaponDamageReceivers
