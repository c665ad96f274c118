#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/UiManager/UiPopupManager.h"
#include "game/Scripts/Ui/UiManager/UiScreenManager.h"

namespace Game::GameServices::UiServices {

// The game's UI service: one screen manager and one popup manager, made by Initialize from the UI
// container record of the configs service (both with empty containers when there is none).
class UiService final : public IUiService, public Modules::General::Abstraction::IInitializableService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return {100, Modules::General::Ioc::TypeOf<IUiService>()};
    }

    // Registers the service class for the start-up queue and the window classes of this library
    // (the transitions) with the factories.
    static void Register();
    // Registers the window classes only (tests).
    static void RegisterWindowClasses();

    void InitializeService(Modules::General::Ioc::IServiceContainer& container,
                           engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                 Modules::General::Abstraction::InitializationStatus)>
                               onErrorCallback) override;

    void Initialize() override;
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return screenManager; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popupManager; }

private:
    std::shared_ptr<Ui::UiManager::UiScreenManager> screenManager;
    std::shared_ptr<Ui::UiManager::UiPopupManager> popupManager;
};

}  // namespace Game::GameServices::UiServices

ENGINE_REGISTER_TYPE(Game::GameServices::UiServices::UiService, "Game.GameServices.UiServices", "UiService",
                     Game::GameServices::UiServices::IUiService,
                     Modules::General::Abstraction::IInitializableService);
