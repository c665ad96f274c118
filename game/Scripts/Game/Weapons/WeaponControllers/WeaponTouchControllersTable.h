#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "game/Scripts/Game/Weapons/WeaponControllers/IWeaponTouchController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponControllerSettings.h"

namespace Game::Weapons::WeaponControllers {

// Which touch controller a weapon's settings type picks (the weapon touch service's table): a
// firearm controller for firearm settings (the multi-barrel one when isMulti is set), the melee and
// the throwing controllers for theirs. Each settings type derives from the base directly, so the
// type alone decides; kinds whose controller is not built yet are not in the table.
class WeaponTouchControllersTable {
public:
    using Factory = std::function<std::shared_ptr<IWeaponTouchController>(const WeaponControllerSettings&)>;

    static std::unordered_map<std::type_index, Factory> Factories();
};

}  // namespace Game::Weapons::WeaponControllers
