/*
 * Gives a fuel tank a health pool that weapon hits drain until its explosive item goes off. Start
 * must run first: it looks up the tank's damage configuration and sets the starting health from
 * it. All kinds of hit then meet in ApplyDamageInternal, differing only in the coefficient they
 * pass.
 */
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/FuelTankDamageReceiver.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageUtils.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::DamageReceiver::WeaponDamageReceivers {

// Each step of the lookup tolerates a null from the one before, so any gap ends in the single
// error below. The cast also gives null when the record holds another kind of damage
// configuration.
void FuelTankDamageReceiver::Start() {
    auto configs = GameServices::GameServicesHub::ConfigsService();
    auto container = configs != nullptr ? configs->WeaponsConfigsContainer() : nullptr;
    auto record = container != nullptr ? container->TryGetConfig(FuelTankDamageConfigKey) : nullptr;
    damageConfig =
        record != nullptr ? std::dynamic_pointer_cast<FuelTankDamageConfig>(record->DamageConfig()) : nullptr;
    if (damageConfig == nullptr) {
        engine::Log::Error(
            "[FuelTankDamageReceiver] no \"Fuel Tank\" damage configuration; the tank takes no damage");
        return;
    }
    currentHealth = static_cast<float>(damageConfig->Health);
}

// Hits are ignored until Start has found a configuration. The damage is worked out from the
// configured full health, not from what is left, so earlier hits do not change it. With a Health
// of 100 and 30 per hit, the tank goes to 70, 40, 10 and then -20, and the fourth hit sets it off.
void FuelTankDamageReceiver::ApplyDamageInternal(const std::shared_ptr<WeaponConfig>& weaponConfig,
                                                 float damagePhysicsCoeff) {
    if (damageConfig == nullptr || weaponConfig == nullptr) {
        return;
    }
    currentHealth -= WeaponDamageUtils::GetDamageValue(
        *weaponConfig, static_cast<float>(damageConfig->Health), damagePhysicsCoeff);
    // Reaching exactly zero also counts.
    if (currentHealth <= 0.0f) {
        if (auto* item = weaponExplosiveItem.Get()) {
            item->Explode();
        }
    }
}

void FuelTankDamageReceiver::ApplyDamage(IDamageSource& /*damageSource*/,
                                         const std::shared_ptr<WeaponConfig>& weaponConfig,
                                         float damagePhysicsCoeff) {
    ApplyDamageInternal(weaponConfig, damagePhysicsCoeff);
}

// Fire brings no physical measure, so -1 selects the weapon's plain damage value.
void FuelTankDamageReceiver::ApplyFireDamage(IDamageSource& /*damageSource*/,
                                             const std::shared_ptr<WeaponConfig>& weaponConfig) {
    ApplyDamageInternal(weaponConfig, -1.0f);
}

void FuelTankDamageReceiver::ApplyPhysObjectDamage(IDamageSource& /*damageSource*/,
                                                   const std::shared_ptr<WeaponConfig>& weaponConfig,
                                                   float damagePhysicsCoeff) {
    ApplyDamageInternal(weaponConfig, damagePhysicsCoeff);
}

void FuelTankDamageReceiver::ApplyWallDamage(IDamageSource& /*damageSource*/,
                                             const std::shared_ptr<WeaponConfig>& weaponConfig,
                                             float damagePhysicsCoeff) {
    ApplyDamageInternal(weaponConfig, damagePhysicsCoeff);
}

void FuelTankDamageReceiver::ApplyExplosiveDamage(IDamageSource& /*damageSource*/,
                                                  const std::shared_ptr<WeaponConfig>& weaponConfig,
                                                  float damagePhysicsCoeff) {
    ApplyDamageInternal(weaponConfig, damagePhysicsCoeff);
}

// Not part of IDamageReceiver; each call takes the full plain value, so the caller's rhythm
// decides how fast the tank drains.
void FuelTankDamageReceiver::ApplyPeriodicDamage(IDamageSource& /*damageSource*/,
                                                 const std::shared_ptr<WeaponConfig>& weaponConfig) {
    ApplyDamageInternal(weaponConfig, -1.0f);
}

}  // namespace Game::DamageReceiver::WeaponDamageReceivers
