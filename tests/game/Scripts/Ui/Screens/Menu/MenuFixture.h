#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/Builders/Menu/MenuContent.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Common/SpriteUtils/SpriteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Ui/Screens/Menu/MenuScreen.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/TabServices.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoriesTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponsTab.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"
#include "tests/support/StandInCurrency.h"
#include "tests/support/StandInUiService.h"
#include "tests/support/UiFixtureServices.h"
#include "tests/support/WindowElements.h"

namespace MenuTests {

namespace D = Game::BusinessLogic::Descriptions;
using Ui::Screens::Menu::MenuScreen;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The shipped records the menu reads: the weapon catalogue (or the test's), the sprites, the bank and
// the offers; no slot-machine record.
class MenuConfigs final : public TestSupport::ShippedConfigs {
public:
    using Shipped = TestSupport::ShippedConfigs;
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> WeaponsConfigsContainer() const override {
        return catalogue ? catalogue : Shipped::WeaponsConfigsContainer();
    }
    std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const override {
        return Load<Common::SpriteUtils::SpriteConfig>("Configs/Ui/SpriteConfig");
    }
    std::shared_ptr<D::BankConfig> BankConfig() const override {
        return Load<D::BankConfig>("Configs/Ui/BankConfig");
    }
    // None with a catalogue of the test's: the offers name weapons of the shipped one.
    std::shared_ptr<D::OffersConfigsContainer> OffersConfigsContainer() const override {
        return catalogue ? nullptr : Shipped::OffersConfigsContainer();
    }
    std::shared_ptr<D::SlotsRouletteConfig> SlotsRouletteConfig() const override { return nullptr; }

    // Replaces the shipped catalogue.
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> catalogue;
};

// The menu's currency announces every add (OnTokenAdded), as the game's does.
using Currency = TobbleTestSupport::StandInCurrency;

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

using MenuUi = TobbleTestSupport::StandInUiService<Screens, Popups>;

using MenuSoundJournal = std::vector<std::pair<std::string, MenuScreen::SoundAction>>;

// Hears the interface sounds as the menu plays them: once, looped or stopped.
class MenuSounds final : public Common::Sound::InterfaceSounds {
public:
    explicit MenuSounds(MenuSoundJournal& heard) : journal(heard) {}
    void Play(const std::string& id) override { journal.emplace_back(id, MenuScreen::SoundAction::Once); }
    void PlayLoop(const std::string& id, bool) override {
        journal.emplace_back(id, MenuScreen::SoundAction::Loop);
    }
    void Stop(const std::string& id, bool) override {
        journal.emplace_back(id, MenuScreen::SoundAction::Stop);
    }

private:
    MenuSoundJournal& journal;
};

// The tabs' offers as the test sets them, and the buy attempts counted.
class MenuTabServices final : public Ui::Screens::Menu::Tabs::TabServices {
public:
    MenuTabServices(const OfferType& categories, const OfferType& weapons, int& attempts)
        : categoriesOffer(categories), weaponsOffer(weapons), buyAttempts(attempts) {}
    OfferType WeaponCategoriesTabOffer() override { return categoriesOffer; }
    OfferType WeaponsTabOffer() override { return weaponsOffer; }
    void CountBuyAttempt() override { ++buyAttempts; }

private:
    const OfferType& categoriesOffer;
    const OfferType& weaponsOffer;
    int& buyAttempts;
};

// The game's loops over a headless scene, the menu's content, the shipped records, the player data in
// a temporary folder, a 1080 x 1920 canvas, stand-ins for the UI service, the currency, the arenas
// and the character, the tabs' offers as the test sets them, and a journal of the menu's sounds.
class MenuFixture : public TobbleTests::TobbleFixture, protected TobbleTestSupport::WindowElements {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;
    using OfferType = Game::BusinessLogic::Models::OfferType;
    using Standard = TobbleTestSupport::UiFixtureServices;

    void SetUp() override {
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot(dataFolder);
        configs->catalogue = Catalogue();
        Content::MenuContent::Register();
        engine::ContentTypes::RegisterAsset<Common::SpriteUtils::SpriteConfig>();
        engine::ContentTypes::RegisterAsset<D::BankConfig>();
        Standard::Install(configs, Standard::DeviceClock(), ui, currency);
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
        Services::CreateServiceSingleton<Common::Sound::InterfaceSounds, MenuSounds>(
            std::make_shared<MenuSounds>(sounds));
        Services::CreateServiceSingleton<Ui::Screens::Menu::Tabs::TabServices, MenuTabServices>(
            std::make_shared<MenuTabServices>(categoriesOffer, weaponsOffer, buyAttempts));
        Ui::Screens::Menu::Tabs::WeaponCategoriesTab::CurrentCategoryId.clear();
    }

    void TearDown() override {
        if (menu) {
            menu->Drop();
            menu.reset();
        }
        Standard::Finish(context, root);
        TobbleFixture::TearDown();
    }

    // The weapon catalogue of the test (nullptr: the shipped one), read before the player data.
    virtual std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> Catalogue() const {
        return nullptr;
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

    TobbleTestSupport::TempFolder dataFolder{"tobble-menu"};
    std::filesystem::path root;
    std::shared_ptr<Context> context;
    std::shared_ptr<MenuConfigs> configs = std::make_shared<MenuConfigs>();
    std::shared_ptr<MenuUi> ui = std::make_shared<MenuUi>();
    std::shared_ptr<Currency> currency = std::make_shared<Currency>(true);
    std::shared_ptr<Characters> characters = std::make_shared<Characters>();
    std::shared_ptr<Arenas> arenas = std::make_shared<Arenas>();
    engine::RectTransform* canvasRect = nullptr;
    std::shared_ptr<MenuScreen> menu;
    MenuSoundJournal sounds;
    OfferType categoriesOffer = OfferType::None;
    OfferType weaponsOffer = OfferType::None;
    int buyAttempts = 0;
};

}  // namespace MenuTests
