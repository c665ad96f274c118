#pragma once

#include <string>

namespace Game::DamageReceiver::WeaponDamageReceivers {

// What the fuel-tank and land-mine receivers use of their explosive weapon item: the weapon id it
// counts for, and the explosion (asked again after it went off, it does nothing).
class IWeaponExplosiveItem {
public:
    virtual ~IWeaponExplosiveItem() = default;

    virtual const std::string& Id() const = 0;
    virtual void Explode() = 0;
};

}  // namespace Game::DamageReceiver::WeaponDamageReceivers
