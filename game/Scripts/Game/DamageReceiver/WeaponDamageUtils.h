#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"

namespace Game::DamageReceiver {

// The damage of one hit of a weapon.
class WeaponDamageUtils {
public:
    // -1 (no physical measure) gives the plain damage value; otherwise the by-force table, else the
    // by-speed table, else the plain value: the value of the last stored entry whose key is at or
    // below the coefficient (the first entry's when even its key is larger), 0 standing for the
    // plain value. Never more than health. A weapon without damage configuration deals nothing.
    static float GetDamageValue(
        const BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig& weaponConfig, float health,
        float damageCoeff);
};

}  // namespace Game::DamageReceiver
