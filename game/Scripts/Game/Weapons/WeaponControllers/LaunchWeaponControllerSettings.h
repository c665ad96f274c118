#pragma once

#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponControllerSettings.h"

namespace Game::Weapons::WeaponControllers {

// Selects the launch weapon controller; its own fields come with the controller.
class LaunchWeaponControllerSettings : public WeaponControllerSettings {
public:
    template <class Reader>
    void ReadFields(Reader&) {}
};

}  // namespace Game::Weapons::WeaponControllers
