#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/IWeaponTouchController.h"

namespace Game::Weapons::WeaponSwitch {
class WeaponSwitcher;
}

namespace Game::GameServices::WeaponServices {

// The touch controller of the current weapon. When the switcher creates a weapon, the concrete type
// of its config's controller settings picks the controller (one factory per settings type, added by
// the weapon families that build the controllers); the previous controller is deinitialised before
// the new one is stored. A start-up service (order 104, contract IWeaponTouchService) whose start-up
// step listens to the switcher and completes at once. Main thread only.
class IWeaponTouchService {
public:
    virtual ~IWeaponTouchService() = default;
    virtual Weapons::WeaponControllers::IWeaponTouchController* SelectedTouchController() const = 0;
};

class WeaponTouchService final : public IWeaponTouchService,
                                 public Modules::General::Abstraction::IInitializableService {
public:
    using Controller = Weapons::WeaponControllers::IWeaponTouchController;
    using Settings = Weapons::WeaponControllers::WeaponControllerSettings;
    // Makes the controller for settings of the registered type (the firearm factory reads isMulti).
    using Factory = std::function<std::shared_ptr<Controller>(const Settings&)>;

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            104, Modules::General::Ioc::TypeOf<IWeaponTouchService>());
    }

    WeaponTouchService() = default;
    ~WeaponTouchService() override;
    WeaponTouchService(const WeaponTouchService&) = delete;
    WeaponTouchService& operator=(const WeaponTouchService&) = delete;

    // Class-wide table of controller factories by settings type (replaces an earlier entry).
    template <class TSettings>
    static void RegisterController(Factory factory) {
        Factories()[std::type_index(typeid(TSettings))] = std::move(factory);
    }
    static void ClearControllersForTests() { Factories().clear(); }

    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;

    Controller* SelectedTouchController() const override { return selectedTouchController.get(); }
    // Nothing when it is the current one; otherwise the current one is deinitialised first.
    void SelectedTouchController(std::shared_ptr<Controller> controller);

    // The switcher's events (public for tests).
    void OnWeaponCreated(Weapons::WeaponItem* weaponItem);
    void OnWeaponDestroyed();

private:
    static std::unordered_map<std::type_index, Factory>& Factories();

    std::shared_ptr<Controller> selectedTouchController;
    std::shared_ptr<Weapons::WeaponSwitch::WeaponSwitcher> switcher;
};

}  // namespace Game::GameServices::WeaponServices

ENGINE_REGISTER_TYPE(Game::GameServices::WeaponServices::IWeaponTouchService,
                     "Game.GameServices.WeaponServices", "IWeaponTouchService");
ENGINE_REGISTER_TYPE(Game::GameServices::WeaponServices::WeaponTouchService,
                     "Game.GameServices.WeaponServices", "WeaponTouchService",
                     Game::GameServices::WeaponServices::IWeaponTouchService,
                     Modules::General::Abstraction::IInitializableService);
