#pragma once

// First: the weapon records name ::Utils::Collections unqualified, which the player data's
// Game::BusinessLogic::Utils would hide once declared.
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Builders/Popups/PopupsContent.h"
#include "content/Builders/ShopWindows/ShopWindowsContent.h"
#include "engine/render/Camera.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DeviceServerTimeChecker.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SceneServices/ISceneService.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneData.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Screens/Roulette/UiSounds.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"
#include "game/Scripts/Ui/UiManager/UiPopupsContainer.h"
#include "game/Scripts/Ui/UiManager/UiScreensContainer.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"

namespace ShopWindowsTests {

namespace D = Game::BusinessLogic::Descriptions;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The records the shop windows read, shipped ones unless a test sets its own.
class Configs final : public Game::GameServices::ConfigServices::IConfigsService {
public:
    template <class T>
    static std::shared_ptr<T> Load(const char* path) {
        return engine::Resources::Load<T>(path);
    }
    std::shared_ptr<Game::Arenas::ArenasDataContainer> ArenasDataContainer() const override {
        return nullptr;
    }
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> WeaponsConfigsContainer() const override {
        return Load<D::WeaponDescriptions::WeaponsConfigsContainer>(
            "Configs/Weapons/WeaponsConfigsContainer");
    }
    std::shared_ptr<Game::TobbleModule::Configs::TobbleRenderersLayersConfig> TobbleRenderersLayersConfig()
        const override {
        return nullptr;
    }
    std::shared_ptr<D::BundlesPreloaderConfig> BundlesPreloaderConfig() const override { return nullptr; }
    std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary> AnimationCurveLibrary()
        const override {
        return Load<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary>(
            "Configs/Character/AnimationCurveLibrary");
    }
    std::shared_ptr<D::UiContainerConfig> UiContainerConfig() const override { return nullptr; }
    std::shared_ptr<D::CharacterDescriptions::CharacterConfigsContainer> CharacterConfigsContainer()
        const override {
        return Load<D::CharacterDescriptions::CharacterConfigsContainer>(
            "Configs/Character/CharacterConfigsContainer");
    }
    std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const override { return nullptr; }
    std::shared_ptr<D::BankConfig> BankConfig() const override {
        return bank ? bank : Load<D::BankConfig>("Configs/Ui/BankConfig");
    }
    std::shared_ptr<D::RouletteConfig> RouletteConfig() const override {
        return roulette ? roulette : Load<D::RouletteConfig>("Configs/Economy/RouletteConfig");
    }
    std::shared_ptr<D::KoDescriptions::KoConfig> KoConfig() const override {
        return Load<D::KoDescriptions::KoConfig>("Configs/Economy/KoConfig");
    }
    std::shared_ptr<D::HealthBarConfig> HealthBarConfig() const override { return nullptr; }
    std::shared_ptr<D::OffersConfigsContainer> OffersConfigsContainer() const override {
        return Load<D::OffersConfigsContainer>("Configs/Economy/OffersConfigsContainer");
    }
    std::shared_ptr<D::PurchasesConfig> PurchasesConfig() const override { return nullptr; }
    std::shared_ptr<D::SocialsPopupConfig> SocialsPopupConfig() const override { return nullptr; }
    std::shared_ptr<D::SavesRestoreIosConfig> SavesRestoreIosConfig() const override { return nullptr; }
    std::shared_ptr<D::SlotsRouletteConfig> SlotsRouletteConfig() const override {
        return Load<D::SlotsRouletteConfig>("Configs/Economy/SlotsRouletteConfig");
    }
    std::shared_ptr<Game::GameServices::Notifications::NotificationsConfig> NotificationsConfig()
        const override {
        return nullptr;
    }

    std::shared_ptr<D::RouletteConfig> roulette;
    std::shared_ptr<D::BankConfig> bank;
};

// Builds popups through the popup factory, creates them on every kind of show and records shows
// and hides.
class Popups final : public Ui::UiManager::IUiPopupManager {
public:
    Popups() {
        using C = Content::PopupsContent;
        using S = Content::ShopWindowsContent;
        const std::pair<WindowType, const char*> paths[] = {
            {WindowType::WeaponReward, C::WeaponRewardPath},
            {WindowType::BloodOffer, C::BloodOfferPath},
            {WindowType::NoInternetPopup, C::NoInternetPopupPath},
            {WindowType::CoinsMiniBankOffer, S::CoinsMiniBankPath},
            {WindowType::GemsMiniBankOffer, S::GemsMiniBankPath},
            {WindowType::SettingsPopup, S::SettingsPopupPath},
        };
        for (const auto& [type, path] : paths) {
            container.popupsContainer.Set(type, engine::AssetRef<engine::GameObject>(path));
        }
    }

    using IUiPopupManager::Get;

    void Show(WindowType windowType, WindowType transition, float delay) override {
        ShowPopup(Get(windowType), transition, delay);
    }
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType windowType) override {
        auto popup = Ui::UiManager::PopupMap::GetPopup(windowType, &container);
        active[windowType] = popup;
        return popup;
    }
    void ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& popup, WindowType, float) override {
        shown.push_back(popup->Type());
        popup->Create();
    }
    void ShowPopupWithTransition(const std::shared_ptr<EffectGuiBehaviour>& popup,
                                 const std::shared_ptr<Ui::Transitions::TransitionScreen>&,
                                 float delay) override {
        delays.push_back(delay);
        ShowPopup(popup, WindowType::WhiteTransition, delay);
    }
    void Hide(WindowType windowType) override {
        hides.push_back(windowType);
        const auto found = active.find(windowType);
        if (found != active.end() && found->second->IsTapable()) {
            found->second->Hide(true, false);
            active.erase(found);
        }
    }
    std::shared_ptr<EffectGuiBehaviour> TryGetActivePopup(WindowType windowType) const override {
        const auto found = active.find(windowType);
        return found == active.end() ? nullptr : found->second;
    }

    Ui::UiManager::UiPopupsContainer container;
    std::map<WindowType, std::shared_ptr<EffectGuiBehaviour>> active;
    std::vector<WindowType> shown;
    std::vector<WindowType> hides;
    std::vector<float> delays;
};

// Builds screens through the screen factory and records every show by type.
class Screens final : public Ui::UiManager::IUiScreenManager {
public:
    Screens() {
        container.screensContainer.Set(WindowType::Roulette, engine::AssetRef<engine::GameObject>(
                                                                 Content::ShopWindowsContent::RoulettePath));
        container.screensContainer.Set(
            WindowType::MenuRoulette,
            engine::AssetRef<engine::GameObject>(Content::ShopWindowsContent::MenuRoulettePath));
    }
    WindowType ActiveScreenType() const override { return active ? active->Type() : WindowType::None; }
    std::shared_ptr<EffectGuiBehaviour> Show(WindowType windowType, WindowType transition, float) override {
        shows.emplace_back(windowType, transition);
        return nullptr;
    }
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType windowType) override {
        return Ui::UiManager::ScreenMap::GetScreen(windowType, &container);
    }
    std::shared_ptr<EffectGuiBehaviour> ShowScreen(const std::shared_ptr<EffectGuiBehaviour>& screen,
                                                   const std::shared_ptr<Ui::Transitions::TransitionScreen>&,
                                                   float) override {
        active = screen;
        screen->Create();
        return screen;
    }
    std::shared_ptr<EffectGuiBehaviour> ActiveScreen() const override { return active; }

    Ui::UiManager::UiScreensContainer container;
    std::shared_ptr<EffectGuiBehaviour> active;
    std::vector<std::pair<WindowType, WindowType>> shows;
};

class UiStandIn final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return screens; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    std::shared_ptr<Screens> screens = std::make_shared<Screens>();
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
};

class SceneStandIn final : public Game::GameServices::SceneServices::ISceneService {
public:
    std::shared_ptr<Game::GameServices::SceneServices::SceneData> GetSceneData(const std::string&) override {
        return data;
    }
    std::shared_ptr<Game::GameServices::SceneServices::SceneData> data =
        std::make_shared<Game::GameServices::SceneServices::SceneData>();
};

// The game's loops and a headless scene, the shipped records, the player data in a temporary folder,
// the shop windows' and the popup family's templates and classes, a main camera (orthographic size 5)
// and a world-space window canvas scaled to the camera's view, and stand-ins for the UI, scene,
// currency and store services; every interface sound is recorded.
class ShopWindowsFixture : public TobbleTests::TobbleFixture {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;
    static constexpr float CanvasHeight = 1920.0f;

    void SetUp() override {
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot("tobble-shop-");
        ForgetServices();
        Content::PopupsContent::Register();
        Content::ShopWindowsContent::Register();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService, Configs>(
            configs);
        Services::CreateServiceSingleton<Modules::General::Abstraction::IServerTimeChecker,
                                         Game::BusinessLogic::Utils::DeviceServerTimeChecker>(
            std::make_shared<Game::BusinessLogic::Utils::DeviceServerTimeChecker>());
        Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, UiStandIn>(ui);
        Services::CreateServiceSingleton<Game::GameServices::SceneServices::ISceneService, SceneStandIn>(
            scenes);
        Services::CreateServiceSingleton<Game::GameServices::CurrencyServices::ICurrencyService,
                                         PopupsTests::Currency>(currency);
        context = TestSupport::StartPlayerContext();
        Ui::Popups::OfferPopups::OfferStore::Replace(store);
        Ui::Screens::Roulette::UiSounds::SetRecorder([this](const std::string& id) { sounds.push_back(id); });
        engine::GameObject* eye = Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        SetCanvasWidth(1080.0f);
    }

    void TearDown() override {
        Ui::Screens::Roulette::UiSounds::SetRecorder(nullptr);
        for (auto& [type, popup] : ui->popups->active) {
            popup->Drop();
        }
        ui->popups->active.clear();
        if (ui->screens->active) {
            ui->screens->active->Drop();
            ui->screens->active.reset();
        }
        Ui::Popups::OfferPopups::OfferStore::Replace(nullptr);
        if (context) {
            context->StopSaving();
        }
        context.reset();
        ForgetServices();
        engine::Preferences::Close();
        engine::ApplicationPaths::ResetToDefaults();
        std::filesystem::remove_all(root);
        TobbleFixture::TearDown();
    }

    static void ForgetServices() {
        Services::Reset();
        Game::GameServices::GameServicesHub::Reset();
    }

    // The window canvas: `width` units wide, scaled so that it spans the camera's view.
    void SetCanvasWidth(float width) {
        if (canvas == nullptr) {
            engine::GameObject* object = Create("UiCanvas");
            object->SetLayer(5);
            canvas = object->AddComponent<engine::Canvas>();
            canvas->SetRenderMode(engine::RenderMode::WorldSpace);
            scenes->data->uiCanvas = canvas;
        }
        auto* rect = canvas->GetRectTransform();
        rect->SetSizeDelta({width, CanvasHeight});
        const float scale = 2.0f * camera->Aspect() * camera->OrthographicSize() / width;
        rect->GetTransform().SetLocalScale({scale, scale, 1.0f});
        rect->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    }

    // Runs frames until the seconds of game time have passed.
    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // A record read from JSON text.
    template <class T>
    static std::shared_ptr<T> Record(const std::string& text) {
        auto record = std::make_shared<T>();
        const auto json = engine::ContentReader::Parse(text, "Test.json");
        engine::ContentReader reader("Test.json", json);
        reader.Read(*record);
        return record;
    }

    static void Click(const EffectGuiBehaviour& window, const std::string& element) {
        engine::Button* button = nullptr;
        ASSERT_TRUE(window.TryGetElementComponent(element, button) && button != nullptr) << element;
        button->OnClick().Invoke();
    }
    static std::string TextOf(const EffectGuiBehaviour& window, const std::string& element) {
        engine::Text* text = nullptr;
        return window.TryGetElementComponent(element, text) && text != nullptr ? text->GetText() : "<none>";
    }
    static bool Shown(const EffectGuiBehaviour& window, const std::string& element) {
        engine::GameObject* object = nullptr;
        return window.TryGetElement(element, object) && object->ActiveInHierarchy();
    }

    template <class T>
    std::shared_ptr<T> Model(const char* key) const {
        return context->GetChild<T>("Player", key);
    }

    std::filesystem::path root;
    std::shared_ptr<Context> context;
    std::shared_ptr<Configs> configs = std::make_shared<Configs>();
    std::shared_ptr<UiStandIn> ui = std::make_shared<UiStandIn>();
    std::shared_ptr<SceneStandIn> scenes = std::make_shared<SceneStandIn>();
    std::shared_ptr<PopupsTests::Currency> currency = std::make_shared<PopupsTests::Currency>();
    std::shared_ptr<PopupsTests::Store> store = std::make_shared<PopupsTests::Store>();
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace ShopWindowsTests
