#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Slots/SlotsContent.h"
#include "engine/base/DateTime.h"
#include "engine/base/Random.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsMachineContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteScreen.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"
#include "game/Scripts/Ui/UiManager/UiScreensContainer.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"
#include "tests/support/StandInServerClock.h"
#include "tests/support/StandInUiService.h"
#include "tests/support/UiFixtureServices.h"

namespace SlotsTests {

using PopupsTests::EffectGuiBehaviour;
using PopupsTests::WindowType;
using Ui::Screens::SlotsRoulette::SlotsMachineContent;
using Ui::Screens::SlotsRoulette::SlotsRouletteContentType;
using Ui::Screens::SlotsRoulette::SlotsRouletteScreen;

// Records every sound the slot machine plays, loops and stops, in order ("play X", "loop X", "stop X").
class SoundJournal final : public Common::Sound::InterfaceSounds {
public:
    void Play(const std::string& id) override { entries.push_back("play " + id); }
    void PlayLoop(const std::string& id, bool) override { entries.push_back("loop " + id); }
    void Stop(const std::string& id, bool) override { entries.push_back("stop " + id); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
    std::vector<std::string> entries;
};

// The screens the machine asks for (the close button shows the HUD).
class RecordingScreens final : public Ui::UiManager::IUiScreenManager {
public:
    Ui::UiManager::WindowType ActiveScreenType() const override {
        return Ui::UiManager::WindowType::SlotsRoulette;
    }
    std::shared_ptr<EffectGuiBehaviour> Show(WindowType type, WindowType transition, float) override {
        shown.emplace_back(type, transition);
        return nullptr;
    }
    std::vector<std::pair<WindowType, WindowType>> shown;
};

using SlotsUi = TobbleTestSupport::StandInUiService<RecordingScreens, PopupsTests::RecordingPopups>;

// The economy's clock, set by the test.
using ServerClock = TobbleTestSupport::StandInServerClock;

// A headless scene with the shipped records, the player data in a temporary folder, the slot-machine
// service over them, a fake server clock, stand-ins for the UI service (recording screens and popups),
// the currency, the store and the sounds, and the slot-machine screen built from its template.
class SlotsFixture : public TobbleTests::TobbleFixture {
protected:
    using Services = Modules::General::Services;
    using Model = Game::BusinessLogic::Models::SlotsRouletteModel;
    using Standard = TobbleTestSupport::UiFixtureServices;

    void SetUp() override {
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot(dataFolder);
        engine::Random::InitState(7);
        Content::PopupsContent::Register();
        Content::SlotsContent::Register();
        Standard::Install(std::make_shared<TestSupport::ShippedConfigs>(), clock, ui, currency);
        context = TestSupport::StartPlayerContext();
        Services::CreateServiceSingleton<Service, Service>(service);
        service->Initialize();
        Services::CreateServiceSingleton<Ui::Popups::OfferPopups::OfferStore, PopupsTests::Store>(store);
        Services::CreateServiceSingleton<Common::Sound::InterfaceSounds, SoundJournal>(sounds);
        container.screensContainer.Set(
            WindowType::SlotsRoulette,
            engine::AssetRef<engine::GameObject>(Content::SlotsContent::SlotsRoulettePath));
    }

    void TearDown() override {
        if (screen) {
            screen->Drop();
            screen.reset();
        }
        for (auto& [type, popup] : ui->popups->active) {
            popup->Drop();
        }
        ui->popups->active.clear();
        Standard::Finish(context, root);
        TobbleFixture::TearDown();
    }

    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // The screen made from its template and created (the machine panel shows), then one frame.
    std::shared_ptr<SlotsRouletteScreen> Open() {
        screen = std::dynamic_pointer_cast<SlotsRouletteScreen>(
            Ui::UiManager::ScreenMap::GetScreen(WindowType::SlotsRoulette, &container));
        screen->Create();
        RunFrame();
        return screen;
    }

    SlotsMachineContent& Machine() const {
        return *static_cast<SlotsMachineContent*>(screen->Content(SlotsRouletteContentType::SlotsMachine));
    }
    Model& SlotsModel() const { return *service->Model(); }
    const Game::BusinessLogic::Descriptions::SlotsRouletteConfig& Config() const {
        return *service->Config();
    }

    // The model's gifts are not due (so a show adds nothing) and it holds the spins.
    void SpinsWithoutGifts(int spins) const {
        SlotsModel().NextDailySpinsRewardTime(clock->now.AddDays(1));
        SlotsModel().NextFreeSpinsRewardTime(clock->now.AddDays(1));
        SlotsModel().SpinsCount(spins);
    }

    // Runs frames until the machine has stopped (at most the seconds).
    void RunUntilStopped(double seconds = 8.0) const {
        for (int i = 0; i < static_cast<int>(seconds / DefaultDelta) && Machine().slotMachine->IsSpinnig();
             ++i) {
            RunFrame();
        }
    }

    using Service = Game::GameServices::SlotsRouletteServices::SlotsRouletteService;

    TobbleTestSupport::TempFolder dataFolder{"tobble-slots"};
    std::filesystem::path root;
    std::shared_ptr<Game::BusinessLogic::Base::PlayerContextService> context;
    std::shared_ptr<ServerClock> clock =
        std::make_shared<ServerClock>(engine::DateTime(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc));
    std::shared_ptr<SlotsUi> ui = std::make_shared<SlotsUi>();
    std::shared_ptr<PopupsTests::Currency> currency = std::make_shared<PopupsTests::Currency>();
    std::shared_ptr<PopupsTests::Store> store = std::make_shared<PopupsTests::Store>();
    std::shared_ptr<SoundJournal> sounds = std::make_shared<SoundJournal>();
    std::shared_ptr<Service> service = std::make_shared<Service>();
    Ui::UiManager::UiScreensContainer container;
    std::shared_ptr<SlotsRouletteScreen> screen;
};

}  // namespace SlotsTests
