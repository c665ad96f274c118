#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Preferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IServerTimeChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DeviceServerTimeChecker.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"

namespace TobbleTestSupport {

// The steps every headless UI fixture (and the player data's) takes around its own stand-ins:
// forgetting the services, registering what the player data reads (the configuration records and
// the server's clock), the UI service and the currency, and the end of a test.
class UiFixtureServices {
public:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;

    // Whether the end of a test closes (and so saves) the preferences before the paths go back.
    enum class Preferences { Kept, Closed };

    // No service registered: the container and the game's hub forget them all (a test that swaps
    // its services midway; the end of a test forgets the whole game).
    static void Forget() {
        Services::Reset();
        Game::GameServices::GameServicesHub::Reset();
    }

    // The game's own server clock: the device's date.
    static std::shared_ptr<Game::BusinessLogic::Utils::DeviceServerTimeChecker> DeviceClock() {
        return std::make_shared<Game::BusinessLogic::Utils::DeviceServerTimeChecker>();
    }

    // The configuration record types registered, then the records and the server's clock as the
    // services the player data resolves.
    template <class TConfigs, class TClock>
    static void InstallRecords(std::shared_ptr<TConfigs> configs, std::shared_ptr<TClock> clock) {
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService, TConfigs>(
            std::move(configs));
        Services::CreateServiceSingleton<Modules::General::Abstraction::IServerTimeChecker, TClock>(
            std::move(clock));
    }

    // InstallRecords, then the UI service and the currency.
    template <class TConfigs, class TClock, class TUi, class TCurrency>
    static void Install(std::shared_ptr<TConfigs> configs, std::shared_ptr<TClock> clock,
                        std::shared_ptr<TUi> ui, std::shared_ptr<TCurrency> currency) {
        InstallRecords(std::move(configs), std::move(clock));
        Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, TUi>(std::move(ui));
        Services::CreateServiceSingleton<Game::GameServices::CurrencyServices::ICurrencyService, TCurrency>(
            std::move(currency));
    }

    // The end of a test: the save thread stopped and the player context dropped, the services
    // forgotten with the rest of the game, the preferences closed when asked, the default paths back and the
    // data folder gone.
    static void Finish(std::shared_ptr<Context>& context, const std::filesystem::path& root,
                       Preferences preferences = Preferences::Kept) {
        if (context) {
            context->StopSaving();
        }
        context.reset();
        Basement::GameState::Forget();
        if (preferences == Preferences::Closed) {
            engine::Preferences::Close();
        }
        engine::ApplicationPaths::ResetToDefaults();
        std::filesystem::remove_all(root);
    }
};

}  // namespace TobbleTestSupport
