#pragma once

// First: the weapon records name ::Utils::Collections unqualified, which the player data's
// Game::BusinessLogic::Utils would hide once declared.
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/Builders/Menu/MenuContent.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/SpriteUtils/SpriteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DeviceServerTimeChecker.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/Screens/Menu/MenuScreen.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoriesTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponsTab.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace MenuTests {

namespace D = Game::BusinessLogic::Descriptions;
using Ui::Screens::Menu::MenuScreen;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The shipped records the menu reads: the weapon catalogue, the sprites, the bank and the offers.
class MenuConfigs final : public Game::GameServices::ConfigServices::IConfigsService {
public:
    using Shipped = TestSupport::ShippedConfigs;
    std::shared_ptr<Game::Arenas::ArenasDataContainer> ArenasDataContainer() const override {
        return nullptr;
    }
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> WeaponsConfigsContainer() const override {
        return catalogue ? catalogue : shipped.WeaponsConfigsContainer();
    }
    std::shared_ptr<Game::TobbleModule::Configs::TobbleRenderersLayersConfig> TobbleRenderersLayersConfig()
        const override {
        return nullptr;
    }
    std::shared_ptr<D::BundlesPreloaderConfig> BundlesPreloaderConfig() const override { return nullptr; }
    std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary> AnimationCurveLibrary()
        const override {
        return nullptr;
    }
    std::shared_ptr<D::UiContainerConfig> UiContainerConfig() const override { return nullptr; }
    std::shared_ptr<D::CharacterDescriptions::CharacterConfigsContainer> CharacterConfigsContainer()
        const override {
        return shipped.CharacterConfigsContainer();
    }
    std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const override {
        return Shipped::Load<Common::SpriteUtils::SpriteConfig>("Configs/Ui/SpriteConfig");
    }
    std::shared_ptr<D::BankConfig> BankConfig() const override {
        return Shipped::Load<D::BankConfig>("Configs/Ui/BankConfig");
    }
    std::shared_ptr<D::RouletteConfig> RouletteConfig() const override { return nullptr; }
    std::shared_ptr<D::KoDescriptions::KoConfig> KoConfig() const override { return shipped.KoConfig(); }
    std::shared_ptr<D::HealthBarConfig> HealthBarConfig() const override { return nullptr; }
    // None with a catalogue of the test's: the offers name weapons of the shipped one.
    std::shared_ptr<D::OffersConfigsContainer> OffersConfigsContainer() const override {
        return catalogue ? nullptr : shipped.OffersConfigsContainer();
    }
    std::shared_ptr<D::PurchasesConfig> PurchasesConfig() const override { return nullptr; }
    std::shared_ptr<D::SocialsPopupConfig> SocialsPopupConfig() const override { return nullptr; }
    std::shared_ptr<D::SavesRestoreIosConfig> SavesRestoreIosConfig() const override { return nullptr; }
    std::shared_ptr<D::SlotsRouletteConfig> SlotsRouletteConfig() const override { return nullptr; }
    std::shared_ptr<Game::GameServices::Notifications::NotificationsConfig> NotificationsConfig()
        const override {
        return nullptr;
    }

    // Replaces the shipped catalogue.
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> catalogue;

private:
    Shipped shipped;
};

class Currency final : public Game::GameServices::CurrencyServices::ICurrencyService {
public:
    float SmallTokenAmount() const override { return soft; }
    float BigTokenAmount() const override { return hard; }
    void AddToken(float amount, Game::BusinessLogic::Models::SimpleResourceType type) override {
        float& value = type == Game::BusinessLogic::Models::SimpleResourceType::Soft ? soft : hard;
        value += amount;
        OnTokenAdded().Invoke(type, value);
    }
    float soft = 0.0f;
    float hard = 0.0f;
};

// Counts what the menu mutes: the arena's music and sounds, the character's sounds.
class Arenas final : public Game::GameServices::ArenasServices::IArenasService {
public:
    int CurrentArenaId() const override { return 0; }
    void MuteArenaMusic() override { ++musicMuted; }
    void UnMuteArenaMusic() override { --musicMuted; }
    void MuteAllArenaSounds() override { ++soundsMuted; }
    void UnMuteAllArenaSounds() override { --soundsMuted; }
    int musicMuted = 0;
    int soundsMuted = 0;
};

class Characters final : public Game::GameServices::CharacterServices::ICharacterService {
public:
    SpawnedEvent& OnCharacterSpawned() override { return spawned; }
    KilledEvent& OnTobbleKilled() override { return killed; }
    void MuteSounds() override { ++muted; }
    void UnMuteSounds() override { --muted; }
    SpawnedEvent spawned;
    KilledEvent killed;
    int muted = 0;
};

// Records the screens shown (by type and transition); popups likewise.
class Screens final : public Ui::UiManager::IUiScreenManager {
public:
    WindowType ActiveScreenType() const override { return WindowType::Menu; }
    std::shared_ptr<EffectGuiBehaviour> Show(WindowType type, WindowType transition, float) override {
        shown.emplace_back(type, transition);
        return nullptr;
    }
    std::vector<std::pair<WindowType, WindowType>> shown;
};

class Popups final : public Ui::UiManager::IUiPopupManager {
public:
    void Show(WindowType type, WindowType, float) override { shown.push_back(type); }
    std::vector<WindowType> shown;
};

class MenuUi final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return screens; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    std::shared_ptr<Screens> screens = std::make_shared<Screens>();
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
};

// The game's loops over a headless scene, the menu's content, the shipped records, the player data in
// a temporary folder, a 1080 x 1920 canvas, stand-ins for the UI service, the currency, the arenas
// and the character, the tabs' offers as the test sets them, and a journal of the menu's sounds.
class MenuFixture : public TobbleTests::TobbleFixture {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;
    using OfferType = Game::BusinessLogic::Models::OfferType;

    void SetUp() override {
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot("tobble-menu-");
        ForgetServices();
        configs->catalogue = Catalogue();
        Content::MenuContent::Register();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        engine::ContentTypes::RegisterAsset<Common::SpriteUtils::SpriteConfig>();
        engine::ContentTypes::RegisterAsset<D::BankConfig>();
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService, MenuConfigs>(
            configs);
        Services::CreateServiceSingleton<Modules::General::Abstraction::IServerTimeChecker,
                                         Game::BusinessLogic::Utils::DeviceServerTimeChecker>(
            std::make_shared<Game::BusinessLogic::Utils::DeviceServerTimeChecker>());
        Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, MenuUi>(ui);
        Services::CreateServiceSingleton<Game::GameServices::CurrencyServices::ICurrencyService, Currency>(
            currency);
        Services::CreateServiceSingleton<Game::GameServices::CharacterServices::ICharacterService,
                                         Characters>(characters);
        Services::CreateServiceSingleton<Game::GameServices::ArenasServices::IArenasService, Arenas>(arenas);
        context = TestSupport::StartPlayerContext();
        engine::GameObject* canvasObject = Create("UiCanvas");
        canvasRect = canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        MenuScreen::SetSoundPlayer([this](const std::string& id, MenuScreen::SoundAction action) {
            sounds.emplace_back(id, action);
        });
        Ui::Screens::Menu::Tabs::WeaponCategoriesTab::SetOfferSource([this] { return categoriesOffer; });
        Ui::Screens::Menu::Tabs::WeaponsTab::SetOfferSource([this] { return weaponsOffer; });
        Ui::Screens::Menu::Tabs::WeaponsTab::SetBuyAttemptCounter([this] { ++buyAttempts; });
        Ui::Screens::Menu::Tabs::WeaponCategoriesTab::CurrentCategoryId.clear();
    }

    void TearDown() override {
        if (menu) {
            menu->Drop();
            menu.reset();
        }
        MenuScreen::SetSoundPlayer(nullptr);
        Ui::Screens::Menu::Tabs::WeaponCategoriesTab::SetOfferSource(nullptr);
        Ui::Screens::Menu::Tabs::WeaponsTab::SetOfferSource(nullptr);
        Ui::Screens::Menu::Tabs::WeaponsTab::SetBuyAttemptCounter(nullptr);
        if (context) {
            context->StopSaving();
        }
        context.reset();
        ForgetServices();
        engine::ApplicationPaths::ResetToDefaults();
        std::filesystem::remove_all(root);
        TobbleFixture::TearDown();
    }

    // The weapon catalogue of the test (nullptr: the shipped one), read before the player data.
    virtual std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> Catalogue() const {
        return nullptr;
    }

    static void ForgetServices() {
        Services::Reset();
        Game::GameServices::GameServicesHub::Reset();
    }

    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // Opens the menu on the tab (short or full type name) as the HUD does, and lets the switch end.
    MenuScreen& Open(const std::string& tab) {
        if (!menu) {
            menu = std::make_shared<MenuScreen>(engine::Templates::Load(Content::MenuContent::MenuPath),
                                                canvasRect);
        }
        menu->SetStartingTab(tab);
        menu->Create();
        Run(1.0);
        return *menu;
    }

    // The menu is hidden as the screen manager hides a kept screen, until it is Hidden.
    void Leave() {
        menu->Hide(false, false);
        Run(1.5);
    }

    // The element's component (raises when missing, so a test never reads through a null).
    template <class T>
    static T& Part(const EffectGuiBehaviour& window, const char* element) {
        T* found = nullptr;
        if (!window.TryGetElementComponent(element, found) || found == nullptr) {
            throw std::runtime_error(std::string("no ") + element);
        }
        return *found;
    }
    static engine::GameObject& Element(const EffectGuiBehaviour& window, const char* element) {
        engine::GameObject* found = nullptr;
        if (!window.TryGetElement(element, found) || found == nullptr) {
            throw std::runtime_error(std::string("no ") + element);
        }
        return *found;
    }

    // Whether the window's (or card's) object is active.
    static bool Shown(const EffectGuiBehaviour& window) {
        const engine::GameObject* object = window.sceneObject();
        return object != nullptr && object->ActiveSelf();
    }

    static void Click(const EffectGuiBehaviour& window, const char* element) {
        engine::Button* button = nullptr;
        ASSERT_TRUE(window.TryGetElementComponent(element, button) && button != nullptr) << element;
        button->OnClick().Invoke();
    }

    std::filesystem::path root;
    std::shared_ptr<Context> context;
    std::shared_ptr<MenuConfigs> configs = std::make_shared<MenuConfigs>();
    std::shared_ptr<MenuUi> ui = std::make_shared<MenuUi>();
    std::shared_ptr<Currency> currency = std::make_shared<Currency>();
    std::shared_ptr<Characters> characters = std::make_shared<Characters>();
    std::shared_ptr<Arenas> arenas = std::make_shared<Arenas>();
    engine::RectTransform* canvasRect = nullptr;
    std::shared_ptr<MenuScreen> menu;
    std::vector<std::pair<std::string, MenuScreen::SoundAction>> sounds;
    OfferType categoriesOffer = OfferType::None;
    OfferType weaponsOffer = OfferType::None;
    int buyAttempts = 0;
};

}  // namespace MenuTests
