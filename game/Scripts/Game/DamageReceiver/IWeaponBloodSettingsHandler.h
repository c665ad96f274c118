#pragma once

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::DamageReceiver {

// A weapon's blood settings, run in order for a hit part (the weapon's blood handler implements it).
class IWeaponBloodSettingsHandler {
public:
    virtual ~IWeaponBloodSettingsHandler() = default;

    virtual void EmitBlood(TobbleModule::Parts::TobbleSkeletonPart& part) = 0;
};

}  // namespace Game::DamageReceiver
