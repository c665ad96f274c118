#pragma once

#include <memory>

namespace engine {
class Transform;
}
namespace Game::Weapons {
class WeaponItem;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::TobbleModule::TobbleEffect {

// What the held shock asks of the fire it lights on a part (the fire object of the weapons, above the
// character's library, implements it on its template): follow the part, take the weapon that holds
// the shock (handed through, never read here) and start spreading without a fire area.
class ITobbleFireSpread {
public:
    virtual ~ITobbleFireSpread() = default;

    virtual void SetSpreadTargetTransform(engine::Transform* target) = 0;
    virtual void Initialize(
        Weapons::WeaponItem* weaponItem,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&
            weaponConfig) = 0;
    virtual void Spread() = 0;
};

}  // namespace Game::TobbleModule::TobbleEffect
