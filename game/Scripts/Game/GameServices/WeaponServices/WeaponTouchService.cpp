/*
 * Keeps one touch controller selected to match the weapon the switcher last created. The start-up
 * step subscribes to the switcher's create and destroy events. A created weapon leads through its
 * config to the controller settings, whose runtime type picks a factory; the new controller
 * replaces the old one and is then initialised. A destroyed weapon clears the selection.
 */
#include "game/Scripts/Game/GameServices/WeaponServices/WeaponTouchService.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchControllersTable.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::GameServices::WeaponServices {

// The table is filled on first use, so RegisterController can be called before any service exists.
// Filling happens once: after ClearControllersForTests only newly registered factories are found.
std::unordered_map<std::type_index, WeaponTouchService::Factory>& WeaponTouchService::Factories() {
    // The controllers built so far, by settings type; a settings type without one is refused.
    static std::unordered_map<std::type_index, Factory> factories =
        Weapons::WeaponControllers::WeaponTouchControllersTable::Factories();
    return factories;
}

WeaponTouchService::~WeaponTouchService() {
    // Both handlers hold this object, so they have to be removed before it goes away.
    if (switcher) {
        switcher->OnCreateWeapon().Remove(this, &WeaponTouchService::OnWeaponCreated);
        switcher->OnDestroyWeapon().Remove(this, &WeaponTouchService::OnWeaponDestroyed);
    }
}

void WeaponTouchService::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>) {
    switcher = GameServicesHub::WeaponSwitcher();
    if (switcher) {
        switcher->OnCreateWeapon().Add(this, &WeaponTouchService::OnWeaponCreated);
        switcher->OnDestroyWeapon().Add(this, &WeaponTouchService::OnWeaponDestroyed);
    } else {
        engine::Log::Warning("[WeaponTouchService] WeaponSwitcher is not registered; no touch controllers");
    }
    // Completion is reported even without a switcher, so the start-up queue is not held up.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void WeaponTouchService::SelectedTouchController(std::shared_ptr<Controller> controller) {
    // Selecting the current controller again must not deinitialise it, as it stays in use.
    if (controller == selectedTouchController) {
        return;
    }
    if (selectedTouchController) {
        selectedTouchController->Deinitialize();
    }
    selectedTouchController = std::move(controller);
}

void WeaponTouchService::OnWeaponCreated(Weapons::WeaponItem* weaponItem) {
    if (weaponItem == nullptr) {
        return;
    }
    const auto configs = GameServicesHub::ConfigsService();
    const auto weapons = configs ? configs->WeaponsConfigsContainer() : nullptr;
    const auto config = weapons ? weapons->TryGetConfig(weaponItem->Id()) : nullptr;
    // A weapon without a config is passed over, and the controller selected before stays.
    if (!config) {
        return;
    }
    const auto& settings = config->WeaponControllerSettings();
    const Settings* raw = settings.get();
    // The lookup uses the type of the object, not of the pointer, and needs an exact match:
    // settings derived from a registered type are not found. The null check comes first because
    // typeid of a dereferenced null pointer throws.
    const auto factory = raw != nullptr ? Factories().find(std::type_index(typeid(*raw))) : Factories().end();
    std::shared_ptr<Controller> controller =
        factory != Factories().end() && factory->second ? factory->second(*raw) : nullptr;
    // Covers absent settings, an unregistered type, and an empty factory or one that returns null.
    // The throw comes before the selection changes, so the previous controller stays in place.
    if (!controller) {
        throw engine::InvalidOperationException("not implemented type for controller settings " +
                                                weaponItem->Id());
    }
    // Selecting first deinitialises the old controller before the new one is initialised, so the
    // two are not active together.
    SelectedTouchController(controller);
    controller->Initialize(weaponItem, settings);
}

void WeaponTouchService::OnWeaponDestroyed() {
    // Selecting null deinitialises the current controller, if there is one, and leaves none
    // selected.
    SelectedTouchController(nullptr);
}

}  // namespace Game::GameServices::WeaponServices
