#pragma once

#include <memory>

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::Weapons {

class WeaponItem;

// A weapon part that must know the weapon item that owns it and that weapon's record; spawners and
// launchers call it on what they create, before its first contact.
class IWeaponItemInitializable {
public:
    virtual ~IWeaponItemInitializable() = default;

    virtual void Initialize(
        WeaponItem* weaponItem,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config) = 0;
};

}  // namespace Game::Weapons
