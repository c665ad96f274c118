#pragma once

#include <string>

#include "engine/base/Type.h"

namespace Game::GameServices::WeaponServices {

// What a counted shot tells the firearm.
enum class CooldownResult { Normal = 0, ChargeEnded = 1, BurstCooldown = 2 };

// Counts the shots left in the charge and in the burst of every firearm (one counter pair per
// weapon id, or per weapon id and item index).
class IWeaponCooldownManager {
public:
    virtual ~IWeaponCooldownManager() = default;

    // Counts one shot; index -1 for a weapon with a single firearm item.
    virtual CooldownResult DecrementShot(const std::string& weaponId, int index) = 0;
    // Refills the burst count of that counter (a counter not seen yet starts full).
    virtual void ResetBurstShots(const std::string& weaponId, int index) = 0;
    // Forgets every counter.
    virtual void Reset() = 0;
};

}  // namespace Game::GameServices::WeaponServices

ENGINE_REGISTER_TYPE(Game::GameServices::WeaponServices::IWeaponCooldownManager,
                     "Game.GameServices.WeaponServices", "IWeaponCooldownManager");
