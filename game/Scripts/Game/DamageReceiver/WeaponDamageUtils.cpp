#include "game/Scripts/Game/DamageReceiver/WeaponDamageUtils.h"

#include <algorithm>
#include <cmath>

namespace Game::DamageReceiver {

using BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
using BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::WeaponDamageConfig;

namespace {

float Lookup(const WeaponDamageConfig::DamageTable& table, float coeff) {
    float value = 0.0f;
    bool first = true;
    for (const auto& [key, entry] : table.Dictionary()) {
        if (static_cast<float>(key) > coeff) {
            if (first) {
                value = entry;
            }
            break;
        }
        value = entry;
        first = false;
    }
    return value;
}

}  // namespace

float WeaponDamageUtils::GetDamageValue(const WeaponConfig& weaponConfig, float health, float damageCoeff) {
    const auto& damage = weaponConfig.DamageConfig();
    if (damage == nullptr) {
        return 0.0f;
    }
    float value = damage->DamageValue();
    if (damageCoeff != -1.0f) {
        if (damage->DamageValuesByForces().Dictionary().Count() > 0) {
            value = Lookup(damage->DamageValuesByForces(), damageCoeff);
        } else if (damage->DamageValuesBySpeed().Dictionary().Count() > 0) {
            value = Lookup(damage->DamageValuesBySpeed(), damageCoeff);
        }
        if (value == 0.0f) {
            value = damage->DamageValue();
        }
    }
    return std::min(value, health);
}

}  // namespace Game::DamageReceiver
