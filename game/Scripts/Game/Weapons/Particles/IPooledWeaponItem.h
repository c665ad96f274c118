#pragma once

#include <memory>

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Modules::General::HelperClasses {
class Pool;
}

namespace Game::Weapons {
class WeaponItem;
}

namespace Game::Weapons::Particles {

// A weapon object taken again from a pool: it binds itself to the weapon and the pool it came from.
class IPooledWeaponItem {
public:
    virtual ~IPooledWeaponItem() = default;

    virtual void Respawn(
        WeaponItem* weaponItem,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config,
        const std::shared_ptr<Modules::General::HelperClasses::Pool>& pool) = 0;
};

}  // namespace Game::Weapons::Particles
