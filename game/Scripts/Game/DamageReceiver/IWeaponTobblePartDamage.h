#pragma once

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::DamageReceiver {

// The weapon-side manipulation that lowers a part's own health and, at 0, starts the weapon's
// part-kill manipulation (the weapon's part damage implements it).
class IWeaponTobblePartDamage {
public:
    virtual ~IWeaponTobblePartDamage() = default;

    virtual void StartManipulation(TobbleModule::Parts::TobbleSkeletonPart& part) = 0;
};

}  // namespace Game::DamageReceiver
