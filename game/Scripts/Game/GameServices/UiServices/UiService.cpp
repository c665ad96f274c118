/*
 * Builds the screen and popup managers from the UI container config and registers the transition
 * windows with both window maps. Register enters the service class and the window builders; the
 * start-up step only reports completion. Initialize does the real work later, taking the config
 * from the hub and giving each manager its own part of it. Until then both manager getters return
 * null.
 */
#include "game/Scripts/Game/GameServices/UiServices/UiService.h"

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptorExtensions.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/UiContainerConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Transitions/BearTransitionScreen.h"
#include "game/Scripts/Ui/Transitions/WhiteBackTransitionScreen.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"

namespace Game::GameServices::UiServices {

using Ui::UiManager::PopupMap;
using Ui::UiManager::ScreenMap;
using Ui::UiManager::WindowType;

void UiService::Register() {
    Modules::General::ServiceClassRegistry::Register<UiService>("Game");
    RegisterWindowClasses();
}

void UiService::RegisterWindowClasses() {
    using Ui::Transitions::BearTransitionScreen;
    using Ui::Transitions::WhiteBackTransitionScreen;
    // Both transitions go into both maps with the same builder, so each can be built as a screen
    // or as a popup.
    for (auto type : {WindowType::WhiteTransition, WindowType::BearTransition}) {
        const auto builder = type == WindowType::WhiteTransition
                                 ? Ui::UiManager::BuilderOf<WhiteBackTransitionScreen>()
                                 : Ui::UiManager::BuilderOf<BearTransitionScreen>();
        ScreenMap::Register(type, builder);
        PopupMap::Register(type, builder);
    }
}

void UiService::InitializeService(
    Modules::General::Ioc::IServiceContainer& /*container*/, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                          Modules::General::Abstraction::InitializationStatus)> /*onErrorCallback*/) {
    // Nothing here can fail, so completion is reported at once and the error callback is not used.
    onCompleteCallback();
}

void UiService::Initialize() {
    // A repeated call keeps the existing managers, which callers may already hold.
    if (screenManager) {
        return;
    }
    const auto configs = GameServicesHub::ConfigsService();
    std::shared_ptr<BusinessLogic::Descriptions::UiContainerConfig> config =
        configs ? configs->UiContainerConfig() : nullptr;
    if (!config) {
        engine::Log::Error("[UiService] no UiContainerConfig: windows are built without templates");
        // An empty config stands in for the absent one, so the managers still get valid containers
        // to point at.
        config = std::make_shared<BusinessLogic::Descriptions::UiContainerConfig>();
    }
    // The pointer refers to a member of the config but shares ownership of the whole config, so
    // the container lives as long as the manager does. The popup manager below gets its container
    // the same way.
    screenManager = std::make_shared<Ui::UiManager::UiScreenManager>(
        std::shared_ptr<const Ui::UiManager::UiScreensContainer>(config, &config->uiScreensContainer));
    popupManager = std::make_shared<Ui::UiManager::UiPopupManager>(
        std::shared_ptr<const Ui::UiManager::UiPopupsContainer>(config, &config->uiPopupsContainer));
}

}  // namespace Game::GameServices::UiServices

namespace {

// The hub's own container holds a user-interface service singleton (second of three).
const Game::GameServices::GameServicesHub::OwnSingleton uiServiceInHub(
    Game::GameServices::GameServicesHub::OwnSingletonOrder::UiService,
    [](Modules::General::Ioc::ServiceContainer& container) {
        // This binding serves the hub's container and is separate from Register, which enters the
        // class in the service class registry.
        Modules::General::Ioc::ServiceDescriptorExtensions::AddSingletonService<
            Game::GameServices::UiServices::UiService, Game::GameServices::UiServices::IUiService>(
            container, Modules::General::Ioc::ServiceBindingOptions::None);
    });

}  // namespace
