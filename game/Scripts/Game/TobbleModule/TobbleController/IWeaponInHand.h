#pragma once

#include <memory>
#include <string>

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::DamageReceiver {
class IDamageSource;
}

namespace Game::TobbleModule {

// What the character asks of the weapon switcher (game_weapons, above the character's library),
// reached through GameServices::ServiceContract<IWeaponInHand>. While no weapon switcher is
// registered every call does nothing and answers empty.
class IWeaponInHand {
public:
    // The weapon in hand, as the damage it deals and its config; both empty when none is active.
    struct Active {
        DamageReceiver::IDamageSource* source = nullptr;
        std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig> config;
    };

    virtual ~IWeaponInHand() = default;

    virtual void BlockWeaponSwitch() = 0;
    // The path of the weapon activated last ("" before the first).
    virtual std::string LastWeaponPath() const = 0;
    virtual Active ActiveWeapon() const = 0;
};

}  // namespace Game::TobbleModule
