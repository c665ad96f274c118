#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"

namespace Game::DamageReceiver {

// The damage of one hit of a weapon.
class WeaponDamageUtils {
public:
    using DamageTable =
        BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::WeaponDamageConfig::DamageTable;

    // -1 (no physical measure) gives the plain damage value; otherwise the by-force table, else the
    // by-speed table, else the plain value, looked up by GetDamageByPhysicsCoeff; a lookup of 0
    // stands for the plain value. Never more than health. A weapon without damage configuration
    // deals nothing.
    static float GetDamageValue(
        const BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig& weaponConfig, float health,
        float damageCoeff);
    // Walks the entries in stored (ascending) order: the value of the last entry whose key is at or
    // below the coefficient; the first entry's value when no key is, or when that value is 0. An
    // empty table gives 0.
    static float GetDamageByPhysicsCoeff(const DamageTable& table, float damageCoeff);
};

}  // namespace Game::DamageReceiver
