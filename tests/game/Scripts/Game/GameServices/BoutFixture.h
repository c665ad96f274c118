#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DeviceServerTimeChecker.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Ui/Popups/Effects/BloodEffect.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace BoutTests {

namespace D = Game::BusinessLogic::Descriptions;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

using Configs = TestSupport::ShippedConfigs;

// A popup whose state the test drives.
class Popup final : public Ui::UiManager::EffectGuiBehaviour {
public:
    explicit Popup(WindowType windowType) : type(windowType) {}
    WindowType Type() const override { return type; }
    // Forwards to the inherited SetState, so a test can play the part of the window framework and
    // move the popup to Visible or Hidden when it chooses.
    void Set(EffectGUIBehaviourState state) { SetState(state); }

private:
    WindowType type;
};

// The screen blood overlay, counting its fades.
class Overlay final : public Ui::Popups::Effects::BloodEffect {
public:
    void FadeInBlood() override { ++fadeIns; }
    void FadeOutBlood() override { ++fadeOuts; }
    int fadeIns = 0;
    int fadeOuts = 0;
};

// Opens popups at once (an overlay for BloodEffect) and records every Show.
class Popups final : public Ui::UiManager::IUiPopupManager {
public:
    void Show(WindowType windowType, WindowType, float) override {
        // Checked before anything is recorded, so a refused type appears neither in shown nor in
        // active. With the default None, ordinary popup types pass.
        if (windowType == refused) {
            throw engine::ArgumentException("Cannot create popup with type: " +
                                            std::to_string(static_cast<int>(windowType)));
        }
        shown.push_back(windowType);
        if (windowType == WindowType::BloodEffect) {
            // Each type has one entry in active, so showing a type again replaces the earlier
            // object, while shown keeps both requests in order.
            active[windowType] = std::make_shared<Overlay>();
        } else {
            active[windowType] = std::make_shared<Popup>(windowType);
        }
    }
    std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> TryGetActivePopup(
        WindowType windowType) const override {
        // A lookup with find leaves the map unchanged for a type that was not shown and answers
        // null, where operator[] would insert an empty entry and could not be used in a const
        // method.
        const auto found = active.find(windowType);
        return found == active.end() ? nullptr : found->second;
    }
    std::vector<WindowType> shown;
    std::map<WindowType, std::shared_ptr<Ui::UiManager::EffectGuiBehaviour>> active;
    // A type this manager cannot make (Show raises, as a window framework without its class does).
    WindowType refused = WindowType::None;
};

using UiStandIn = TestSupport::PopupUiStandIn<Popups>;

// The character arena of the body suites plus what the bout services stand on: the player data in
// a temporary folder (collections initialised, so the save thread writes), the shipped records and
// a popup manager stand-in. Services are registered with Register; everything is forgotten at the
// end.
class BoutFixture : public TobbleTests::TobbleFixture {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;

    void SetUp() override {
        // The base comes first here and last in TearDown, so the arena outlasts everything that is
        // added to it.
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot(dataFolder);
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService, Configs>(
            std::make_shared<Configs>());
        Services::CreateServiceSingleton<Modules::General::Abstraction::IServerTimeChecker,
                                         Game::BusinessLogic::Utils::DeviceServerTimeChecker>(
            std::make_shared<Game::BusinessLogic::Utils::DeviceServerTimeChecker>());
        Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, UiStandIn>(ui);
        // Comes after the registrations above, so the configs, time checker and UI services are
        // already in place when the player context starts.
        context = TestSupport::StartPlayerContext();
    }

    void TearDown() override {
        // The context is still null when SetUp ended before its last line. Saving has to stop
        // before the folder is removed below, or the save thread could write into a folder that is
        // being deleted.
        if (context) {
            context->StopSaving();
        }
        context.reset();
        Basement::GameState::Forget();
        engine::ApplicationPaths::ResetToDefaults();
        std::filesystem::remove_all(root);
        TobbleFixture::TearDown();
    }

    // TContract must be named by the caller and TService is deduced. The concrete pointer is
    // handed back so that a test can reach members that are not part of the contract.
    template <class TContract, class TService>
    std::shared_ptr<TService> Register(std::shared_ptr<TService> service) {
        Services::CreateServiceSingleton<TContract, TService>(service);
        return service;
    }

    // Runs frames until the seconds of game time have passed.
    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // Writes the pending save and answers the player file.
    std::string SavedPlayer() {
        // The frame comes first so that a save still waiting for it is handed over. DrainSaves
        // then finishes the writing, and only after that does the file hold the current state.
        RunFrame();
        context->DrainSaves();
        return engine::File::ReadAllText((root / "Player.json").string());
    }

    // Answers 0 when the player has no "Soft" resource yet, so a test can read the balance before
    // the first payment.
    float Coins() const {
        std::shared_ptr<Game::BusinessLogic::Models::SimpleResource> soft;
        auto resources =
            context->GetChild<Game::BusinessLogic::Models::SimpleResourceCollection>("SimpleResources");
        return resources->TryGetChild("Soft", soft) ? soft->Amount() : 0.0f;
    }
    int Level() const {
        return context->GetChild<Game::BusinessLogic::Models::CurrentLevel>("CurrentLevel")
            ->CurrentLevelIndex();
    }

    TobbleTestSupport::TempFolder dataFolder{"tobble-bout"};
    std::filesystem::path root;
    std::shared_ptr<Context> context;
    // Made with the fixture object, before SetUp registers it. The test and the services therefore
    // share one instance, and its popups can be inspected through ui.
    std::shared_ptr<UiStandIn> ui = std::make_shared<UiStandIn>();
};

}  // namespace BoutTests
