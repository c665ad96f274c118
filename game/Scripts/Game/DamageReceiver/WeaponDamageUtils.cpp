/*
 * Works out the damage of one hit from a weapon's configuration and an optional physical measure.
 * GetDamageValue chooses the table and caps the result, and GetDamageByPhysicsCoeff does the
 * threshold lookup. Neither keeps state.
 */
#include "game/Scripts/Game/DamageReceiver/WeaponDamageUtils.h"

#include <algorithm>
#include <cmath>

namespace Game::DamageReceiver {

using BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

float WeaponDamageUtils::GetDamageByPhysicsCoeff(const DamageTable& table, float damageCoeff) {
    const auto& entries = table.Dictionary();
    if (entries.Count() == 0) {
        return 0.0f;
    }
    float first = 0.0f;
    float remembered = 0.0f;
    bool isFirst = true;
    for (const auto& [key, entry] : entries) {
        if (isFirst) {
            first = entry;
            isFirst = false;
        }
        // Stopping here relies on ascending keys. With entries 2: 5 and 4: 9, a coefficient of 3
        // gives 5, 10 gives 9, and 1 falls back to the first value, 5.
        if (static_cast<float>(key) > damageCoeff) {
            break;
        }
        remembered = entry;
    }
    return remembered != 0.0f ? remembered : first;
}

float WeaponDamageUtils::GetDamageValue(const WeaponConfig& weaponConfig, float health, float damageCoeff) {
    const auto& damage = weaponConfig.DamageConfig();
    if (damage == nullptr) {
        return 0.0f;
    }
    float value = damage->DamageValue();
    if (damageCoeff != -1.0f) {
        // A filled by-force table hides the by-speed one, even when its lookup gives 0.
        if (damage->DamageValuesByForces().Dictionary().Count() > 0) {
            value = GetDamageByPhysicsCoeff(damage->DamageValuesByForces(), damageCoeff);
        } else if (damage->DamageValuesBySpeed().Dictionary().Count() > 0) {
            value = GetDamageByPhysicsCoeff(damage->DamageValuesBySpeed(), damageCoeff);
        }
        if (value == 0.0f) {
            value = damage->DamageValue();
        }
    }
    return std::min(value, health);
}

}  // namespace Game::DamageReceiver
