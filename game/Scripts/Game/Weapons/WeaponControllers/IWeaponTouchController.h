#pragma once

#include <memory>

#include "game/Scripts/Common/Interfaces/IDeinitializable.h"

namespace Game::Weapons {
class WeaponItem;
}

namespace Game::Weapons::WeaponControllers {

class WeaponControllerSettings;

// Takes the player's touches for one weapon item from Initialize until Deinitialize.
class IWeaponTouchController : public Common::Interfaces::IDeinitializable {
public:
    virtual float GetActiveTime() const = 0;
    virtual void Initialize(WeaponItem* weaponItem,
                            const std::shared_ptr<WeaponControllerSettings>& settings) = 0;
};

}  // namespace Game::Weapons::WeaponControllers
