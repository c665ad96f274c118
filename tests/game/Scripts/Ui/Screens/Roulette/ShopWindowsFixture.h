#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Builders/Popups/PopupsContent.h"
#include "content/Builders/ShopWindows/ShopWindowsContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/SceneServices/ISceneService.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneData.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"
#include "game/Scripts/Ui/UiManager/UiScreensContainer.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"
#include "tests/support/FactoryPopupManager.h"
#include "tests/support/StandInUiService.h"
#include "tests/support/UiFixtureServices.h"
#include "tests/support/WindowElements.h"

namespace ShopWindowsTests {

namespace D = Game::BusinessLogic::Descriptions;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The records the shop windows read: the shipped ones (no socials popup record) and the curve
// library, the bank and the roulette, those two the test's own when it sets them.
class Configs final : public TestSupport::ShippedConfigs {
public:
    std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary> AnimationCurveLibrary()
        const override {
        return Load<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary>(
            "Configs/Character/AnimationCurveLibrary");
    }
    std::shared_ptr<D::BankConfig> BankConfig() const override {
        return bank ? bank : Load<D::BankConfig>("Configs/Ui/BankConfig");
    }
    // The choice is made at each call, so a test can assign a new record between two openings, and
    // a screen that asks afterwards gets the new one.
    std::shared_ptr<D::RouletteConfig> RouletteConfig() const override {
        return roulette ? roulette : Load<D::RouletteConfig>("Configs/Economy/RouletteConfig");
    }

    // Null means the shipped record is loaded; the same holds for the bank.
    std::shared_ptr<D::RouletteConfig> roulette;
    std::shared_ptr<D::BankConfig> bank;
};

// Builds popups through the popup factory, creates them on every kind of show and records shows
// and hides, and the delays of the shows under a transition.
class Popups final : public TobbleTestSupport::FactoryPopupManager {
public:
    Popups()
        : FactoryPopupManager({
              {WindowType::WeaponReward, Content::PopupsContent::WeaponRewardPath},
              {WindowType::BloodOffer, Content::PopupsContent::BloodOfferPath},
              {WindowType::NoInternetPopup, Content::PopupsContent::NoInternetPopupPath},
              {WindowType::CoinsMiniBankOffer, Content::ShopWindowsContent::CoinsMiniBankPath},
              {WindowType::GemsMiniBankOffer, Content::ShopWindowsContent::GemsMiniBankPath},
              {WindowType::SettingsPopup, Content::ShopWindowsContent::SettingsPopupPath},
          }) {}

    // The transition screen passed in is ignored: the show is forwarded as one under
    // WhiteTransition, whichever transition was given. Just these shows add a delay, so the delays
    // need not line up one to one with the shown popups.
    void ShowPopupWithTransition(const std::shared_ptr<EffectGuiBehaviour>& popup,
                                 const std::shared_ptr<Ui::Transitions::TransitionScreen>&,
                                 float delay) override {
        delays.push_back(delay);
        ShowPopup(popup, WindowType::WhiteTransition, delay);
    }

    std::vector<float> delays;
};

// Builds screens through the screen factory and records every show by type.
class Screens final : public Ui::UiManager::IUiScreenManager {
public:
    // Get builds from these two templates, so a test that opens another screen type needs its
    // template set here first.
    Screens() {
        container.screensContainer.Set(WindowType::Roulette, engine::AssetRef<engine::GameObject>(
                                                                 Content::ShopWindowsContent::RoulettePath));
        container.screensContainer.Set(
            WindowType::MenuRoulette,
            engine::AssetRef<engine::GameObject>(Content::ShopWindowsContent::MenuRoulettePath));
    }
    WindowType ActiveScreenType() const override { return active ? active->Type() : WindowType::None; }
    // Builds nothing and leaves the active screen as it is. A window that asks for the next screen
    // therefore stays open for inspection, and the caller gets null back.
    std::shared_ptr<EffectGuiBehaviour> Show(WindowType windowType, WindowType transition, float) override {
        shows.emplace_back(windowType, transition);
        return nullptr;
    }
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType windowType) override {
        return Ui::UiManager::ScreenMap::GetScreen(windowType, &container);
    }
    // Unlike Show, this adds nothing to the shows, so a test can open its screen and still expect
    // that list to be empty. The previous active screen is replaced without a Drop; dropping it is
    // left to the test. The screen must not be null.
    std::shared_ptr<EffectGuiBehaviour> ShowScreen(const std::shared_ptr<EffectGuiBehaviour>& screen,
                                                   const std::shared_ptr<Ui::Transitions::TransitionScreen>&,
                                                   float) override {
        // Set before Create, so code that runs during creation already finds this screen as the
        // active one.
        active = screen;
        screen->Create();
        return screen;
    }
    std::shared_ptr<EffectGuiBehaviour> ActiveScreen() const override { return active; }

    Ui::UiManager::UiScreensContainer container;
    std::shared_ptr<EffectGuiBehaviour> active;
    std::vector<std::pair<WindowType, WindowType>> shows;
};

using UiStandIn = TobbleTestSupport::StandInUiService<Screens, Popups>;

// Hands out the same data object for any scene name; SetCanvasWidth puts the window canvas into
// it.
class SceneStandIn final : public Game::GameServices::SceneServices::ISceneService {
public:
    std::shared_ptr<Game::GameServices::SceneServices::SceneData> GetSceneData(const std::string&) override {
        return data;
    }
    std::shared_ptr<Game::GameServices::SceneServices::SceneData> data =
        std::make_shared<Game::GameServices::SceneServices::SceneData>();
};

// Hears the interface sounds: each id, and the voice as "voice:" and the clip's name.
class ShopSounds final : public Common::Sound::InterfaceSounds {
public:
    // The callback must be set before the first sound, because calling an empty std::function
    // throws.
    void Play(const std::string& id) override { heard(id); }
    void PlayVoice(const std::shared_ptr<engine::AudioClip>& clip) override {
        // A null clip is passed over without a record; a clip named spin_to_win is recorded as
        // "voice:spin_to_win".
        if (clip) {
            heard("voice:" + clip->Name());
        }
    }
    std::function<void(const std::string&)> heard;
};

// The game's loops and a headless scene, the shipped records, the player data in a temporary folder,
// the shop windows' and the popup family's templates and classes, a main camera (orthographic size 5)
// and a world-space window canvas scaled to the camera's view, and stand-ins for the UI, scene,
// currency and store services; every interface sound is recorded.
class ShopWindowsFixture : public TobbleTests::TobbleFixture, protected TobbleTestSupport::WindowElements {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;
    using Standard = TobbleTestSupport::UiFixtureServices;
    static constexpr float CanvasHeight = 1920.0f;

    void SetUp() override {
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot(dataFolder);
        Content::PopupsContent::Register();
        Content::ShopWindowsContent::Register();
        Standard::Install(configs, Standard::DeviceClock(), ui, currency);
        Services::CreateServiceSingleton<Game::GameServices::SceneServices::ISceneService, SceneStandIn>(
            scenes);
        context = TestSupport::StartPlayerContext();
        Services::CreateServiceSingleton<Ui::Popups::OfferPopups::OfferStore, PopupsTests::Store>(store);
        // Connected before the sound service is registered, so a sound played through the service
        // finds a callback in place.
        shopSounds->heard = [this](const std::string& id) { sounds.push_back(id); };
        Services::CreateServiceSingleton<Common::Sound::InterfaceSounds, ShopSounds>(shopSounds);
        engine::GameObject* eye = Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        // Comes last because the canvas scale is computed from the camera's aspect and
        // orthographic size.
        SetCanvasWidth(1080.0f);
    }

    void TearDown() override {
        // The popups are dropped first and the map is cleared after the loop, so no entry is
        // erased while it is being walked.
        for (auto& [type, popup] : ui->popups->active) {
            popup->Drop();
        }
        ui->popups->active.clear();
        // A test that drops its screen itself must also reset the active pointer, or the screen is
        // dropped a second time here.
        if (ui->screens->active) {
            ui->screens->active->Drop();
            ui->screens->active.reset();
        }
        // The preferences are closed (which saves them) before the paths go back.
        Standard::Finish(context, root, Standard::Preferences::Closed);
        TobbleFixture::TearDown();
    }

    // The window canvas: `width` units wide, scaled so that it spans the camera's view.
    void SetCanvasWidth(float width) {
        // The canvas is made on the first call and reused later, so a test can change the width
        // between openings and keep the same object.
        if (canvas == nullptr) {
            engine::GameObject* object = Create("UiCanvas");
            object->SetLayer(5);
            canvas = object->AddComponent<engine::Canvas>();
            canvas->SetRenderMode(engine::RenderMode::WorldSpace);
            scenes->data->uiCanvas = canvas;
        }
        auto* rect = canvas->GetRectTransform();
        rect->SetSizeDelta({width, CanvasHeight});
        // The view is 2 x size high and that times the aspect wide. With size 5 and an aspect of
        // 0.5625 it is 5.625 units wide, so a width of 1080 gives a scale of about 0.0052 and 3000
        // gives 0.001875. The width must be above zero.
        const float scale = 2.0f * camera->Aspect() * camera->OrthographicSize() / width;
        rect->GetTransform().SetLocalScale({scale, scale, 1.0f});
        // The canvas centre stays at the world origin: the roulette tests turn a world x into
        // canvas units by dividing by the scale alone, with no offset taken off.
        rect->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    }

    // Runs frames until the seconds of game time have passed.
    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // A record read from JSON text.
    template <class T>
    static std::shared_ptr<T> Record(const std::string& text) {
        auto record = std::make_shared<T>();
        const auto json = engine::ContentReader::Parse(text, "Test.json");
        // The parsed JSON is a local declared before the reader, so it outlives the reader that
        // works on it.
        engine::ContentReader reader("Test.json", json);
        reader.Read(*record);
        return record;
    }

    static bool Shown(const EffectGuiBehaviour& window, const std::string& element) {
        engine::GameObject* object = nullptr;
        // False both when the window has no such element and when the element or one of its
        // parents is inactive, so a false result alone does not tell which.
        return window.TryGetElement(element, object) && object->ActiveInHierarchy();
    }

    template <class T>
    std::shared_ptr<T> Model(const char* key) const {
        // Usable once SetUp has started the context; before that the pointer is null.
        return context->GetChild<T>("Player", key);
    }

    TobbleTestSupport::TempFolder dataFolder{"tobble-shop"};
    std::filesystem::path root;
    std::shared_ptr<Context> context;
    std::shared_ptr<Configs> configs = std::make_shared<Configs>();
    std::shared_ptr<UiStandIn> ui = std::make_shared<UiStandIn>();
    std::shared_ptr<SceneStandIn> scenes = std::make_shared<SceneStandIn>();
    std::shared_ptr<PopupsTests::Currency> currency = std::make_shared<PopupsTests::Currency>();
    std::shared_ptr<PopupsTests::Store> store = std::make_shared<PopupsTests::Store>();
    std::shared_ptr<ShopSounds> shopSounds = std::make_shared<ShopSounds>();
    // Raw pointers to components on objects made through Create; the fixture does not delete them
    // itself. Both are null until SetUp fills them.
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    // Grows in the order heard and is not emptied between cases, so a test that counts sounds per
    // case clears it first.
    std::vector<std::string> sounds;
};

}  // namespace ShopWindowsTests
