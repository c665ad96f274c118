#pragma once

#include <memory>

#include "engine/math/Vector2.h"

namespace Modules::General::HelperClasses {
class Pool;
}
namespace Game::Weapons::Touch::TouchTurret {
class WeaponTouchTurretTrajectoryPredictor;
}

namespace Game::Weapons::Typical {

// A gun held under one finger: its dotted preview, the pool its bullets return to, and one shot.
class IFirearmWeapon {
public:
    virtual ~IFirearmWeapon() = default;

    virtual Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor* WeaponTouchTurretTrajectoryPredictor()
        const = 0;
    virtual const std::shared_ptr<Modules::General::HelperClasses::Pool>& BulletsPool() const = 0;
    virtual void BulletsPool(std::shared_ptr<Modules::General::HelperClasses::Pool> pool) = 0;
    virtual void Shot(const engine::Vector2& aim, bool isRevert) = 0;
};

}  // namespace Game::Weapons::Typical
