/*
 * Builds a lookup from the concrete type of a weapon's settings to a function that makes the
 * matching touch controller. The map is meant to be searched with the type_index of a settings
 * object, and the factory found is then called with that same object. It returns a new controller,
 * which still needs its Initialize call to receive the item and the settings. Firearm settings are
 * the one kind whose content also affects the choice. Nothing is cached: each call to Factories
 * builds the whole map again.
 */
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchControllersTable.h"

#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmMultiWeaponTouchController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/LandingWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/LaunchWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MagicWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MeleeWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/SimpleWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/ThrowingWeaponTouchController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/TrajectoryWeaponController.h"

namespace Game::Weapons::WeaponControllers {

std::unordered_map<std::type_index, WeaponTouchControllersTable::Factory>
WeaponTouchControllersTable::Factories() {
    // Keys compare as exact types, so settings of a class derived from a listed one would find no
    // entry. The key must come from typeid of the dereferenced settings, which yields the concrete
    // type because the base class has a virtual destructor.
    std::unordered_map<std::type_index, Factory> table;
    table[std::type_index(typeid(FirearmWeaponControllerSettings))] =
        [](const WeaponControllerSettings& settings) -> std::shared_ptr<IWeaponTouchController> {
        // The static_cast is unchecked and holds only because this factory sits under the key of
        // the same settings type; calling it with other settings would be undefined behaviour.
        if (static_cast<const FirearmWeaponControllerSettings&>(settings).IsMulti()) {
            return std::make_shared<FirearmMultiWeaponTouchController>();
        }
        return std::make_shared<FirearmWeaponTouchController>();
    };
    table[std::type_index(typeid(LandingWeaponControllerSettings))] =
        [](const WeaponControllerSettings&) -> std::shared_ptr<IWeaponTouchController> {
        return std::make_shared<LandingWeaponController>();
    };
    table[std::type_index(typeid(MeleeWeaponControllerSettings))] =
        [](const WeaponControllerSettings&) -> std::shared_ptr<IWeaponTouchController> {
        return std::make_shared<MeleeWeaponController>();
    };
    table[std::type_index(typeid(ThrowingWeaponControllerSettings))] =
        [](const WeaponControllerSettings&) -> std::shared_ptr<IWeaponTouchController> {
        return std::make_shared<ThrowingWeaponTouchController>();
    };
    // The settings are not read here: the controller gets them, together with a
    // TrajectoryWeaponItem, in Initialize, which throws InvalidCastException for other kinds.
    table[std::type_index(typeid(TrajectoryWeaponControllerSettings))] =
        [](const WeaponControllerSettings&) -> std::shared_ptr<IWeaponTouchController> {
        return std::make_shared<TrajectoryWeaponController>();
    };
    table[std::type_index(typeid(LaunchWeaponControllerSettings))] =
        [](const WeaponControllerSettings&) -> std::shared_ptr<IWeaponTouchController> {
        return std::make_shared<LaunchWeaponController>();
    };
    table[std::type_index(typeid(MagicWeaponControllerSettings))] =
        [](const WeaponControllerSettings&) -> std::shared_ptr<IWeaponTouchController> {
        return std::make_shared<MagicWeaponController>();
    };
    table[std::type_index(typeid(SimpleWeaponControllerSettings))] =
        [](const WeaponControllerSettings&) -> std::shared_ptr<IWeaponTouchController> {
        return std::make_shared<SimpleWeaponController>();
    };
    return table;
}

}  // namespace Game::Weapons::WeaponControllers
