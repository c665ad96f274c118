#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Hud/HudContent.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/SpriteUtils/SpriteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/HealthBarConfig.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/Screens/Main/IMenuStartingTab.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"
#include "tests/support/StandInCurrency.h"
#include "tests/support/StandInUiService.h"
#include "tests/support/UiFixtureServices.h"
#include "tests/support/WindowElements.h"

namespace HudTests {

namespace D = Game::BusinessLogic::Descriptions;
using Ui::Screens::Main::MainUi;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The shipped records plus the HUD's own: the curve library, the health bar and the shared sprites;
// no slot-machine record.
class HudConfigs final : public TestSupport::ShippedConfigs {
public:
    std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary> AnimationCurveLibrary()
        const override {
        return Load<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary>(
            "Configs/Character/AnimationCurveLibrary");
    }
    std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const override {
        return Load<Common::SpriteUtils::SpriteConfig>("Configs/Ui/SpriteConfig");
    }
    // A record set by the test wins; while healthBar is null, the shipped one is loaded. The
    // choice is made on each call, so a replacement has no effect on code that has already fetched
    // its record.
    std::shared_ptr<D::HealthBarConfig> HealthBarConfig() const override {
        return healthBar ? healthBar : Load<D::HealthBarConfig>("Configs/Ui/HealthBarConfig");
    }
    // Answers null, so the HUD has to cope without this record.
    std::shared_ptr<D::SlotsRouletteConfig> SlotsRouletteConfig() const override { return nullptr; }

    // Replaces the shipped health bar record.
    std::shared_ptr<D::HealthBarConfig> healthBar;
};

// The HUD's currency announces every add (OnTokenAdded), as the game's does.
using Currency = TobbleTestSupport::StandInCurrency;

// The character the test spawned, its kill flag and the three events.
class Characters final : public Game::GameServices::CharacterServices::ICharacterService {
public:
    // Both events are returned by reference, so handlers subscribe to the very objects that
    // KnockOut() and Respawn() invoke.
    SpawnedEvent& OnCharacterSpawned() override { return spawned; }
    KilledEvent& OnTobbleKilled() override { return killed; }
    Game::TobbleModule::Tobble* Tobble() const override { return tobble; }
    bool IsKilled() const override { return isKilled; }
    using ICharacterService::IsFatalityPlaying;
    // Overriding one function hides the base class's overloads of the same name; the using
    // declaration above keeps them callable on this type.
    bool IsFatalityPlaying() const override { return fatality; }
    // Only notes the requested delay; the character itself isn't reset.
    void ResetTobble(float resetDelay) override { resets.push_back(resetDelay); }
    // Raises the damage event without changing any health, so a test that wants a new value sets
    // it on the damage controller first.
    void Hit() { onTobbleDamaged.Invoke("Pistol", nullptr); }
    void KnockOut() {
        // The flag changes before the event goes out, so a handler that asks IsKilled() already
        // gets the new answer. Respawn() keeps the same order.
        isKilled = true;
        killed.Invoke("Pistol", nullptr);
    }
    void Respawn() {
        isKilled = false;
        // Passes on whatever tobble points to and creates no character; a test that wants a fresh
        // one restores its health before this call.
        spawned.Invoke(tobble, nullptr);
    }
    SpawnedEvent spawned;
    KilledEvent killed;
    // Not owned. It stays null until a test spawns a character, which stands for having no
    // character at all.
    Game::TobbleModule::Tobble* tobble = nullptr;
    bool isKilled = false;
    bool fatality = false;
    std::vector<float> resets;
};

// The arena's trash-bin lock and target.
class Arenas final : public Game::GameServices::ArenasServices::IArenasService {
public:
    int CurrentArenaId() const override { return 0; }
    bool IsTrashBinLocked() const override { return locked; }
    void SetIsTrashBinLocked(bool value) override { locked = value; }
    engine::Transform* TrashBinTargetTransform() const override { return target; }
    // Keeps the pointer without owning it, so the transform must outlive its use here.
    void SetTrashBinTargetTransform(engine::Transform* value) override { target = value; }
    bool locked = false;
    engine::Transform* target = nullptr;
};

using Switcher = Game::Weapons::WeaponSwitch::WeaponSwitcher;

// A menu screen stand-in that records its starting tab.
class Menu final : public EffectGuiBehaviour, public Ui::Screens::Main::IMenuStartingTab {
public:
    WindowType Type() const override { return WindowType::Menu; }
    // Appends, so a test can see repeated calls and their order as well as the last tab.
    void SetStartingTab(const std::string& tabType) override { tabs.push_back(tabType); }
    std::vector<std::string> tabs;
};

// Screens: Get answers the registered stand-ins and refuses other types as the factory does;
// ShowScreen hides the active screen as the manager does and records the shown screen.
class Screens final : public Ui::UiManager::IUiScreenManager {
public:
    // Without an active screen the answer is None, not an error.
    WindowType ActiveScreenType() const override { return active ? active->Type() : WindowType::None; }
    std::shared_ptr<EffectGuiBehaviour> ActiveScreen() const override { return active; }
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType type) override {
        const auto found = windows.find(type);
        if (found == windows.end()) {
            throw engine::ArgumentException("Cannot create popup with type: " +
                                            std::to_string(static_cast<int>(type)));
        }
        return found->second;
    }
    // Ignores the transition and the delay, and returns null in every case. It doesn't make the
    // new screen active either: active stays as it was until the test or OpenHud() changes it.
    std::shared_ptr<EffectGuiBehaviour> ShowScreen(const std::shared_ptr<EffectGuiBehaviour>& screen,
                                                   const std::shared_ptr<Ui::Transitions::TransitionScreen>&,
                                                   float) override {
        // A repeated request for the screen already pending is dropped: it is neither recorded in
        // shown nor hides anything a second time.
        if (pending == screen) {
            return nullptr;
        }
        pending = screen;
        shown.push_back(screen->Type());
        // Only a screen that has reached Visible is hidden; one in another state is left as it is.
        if (active && active->CurrentState() == EffectGUIBehaviourState::Visible) {
            active->Hide(false, false);
        }
        return nullptr;
    }
    std::map<WindowType, std::shared_ptr<EffectGuiBehaviour>> windows;
    std::shared_ptr<EffectGuiBehaviour> active;
    std::shared_ptr<EffectGuiBehaviour> pending;
    std::vector<WindowType> shown;
};

// The HUD's offers: the list the test sets, and how often it was asked.
class MainUiOffers final : public Game::GameServices::OfferServices::OfferService {
public:
    std::vector<OfferType> GetMainUiOfferType(int maxOffersCount) override {
        ++asked;
        // The limit is recorded but not applied: the whole list is returned even if it is longer.
        // A lastMaxCount of -1 means nobody has asked yet.
        lastMaxCount = maxOffersCount;
        return offers;
    }
    std::vector<OfferType> offers;
    int asked = 0;
    int lastMaxCount = -1;
};

// Records the type of each popup shown and opens nothing; the other two arguments are ignored.
class Popups final : public Ui::UiManager::IUiPopupManager {
public:
    void Show(WindowType type, WindowType, float) override { shown.push_back(type); }
    std::vector<WindowType> shown;
};

using HudUi = TobbleTestSupport::StandInUiService<Screens, Popups>;

// The character arena's fixture (loops, headless scene, character template) with the HUD's content,
// the shipped records, the player data in a temporary folder, a 1080 x 1920 canvas, and stand-ins
// for the UI service, the currency, the character service, the arenas and the HUD's offers; the
// weapon switcher is the game's own.
class HudFixture : public TobbleTests::TobbleFixture, protected TobbleTestSupport::WindowElements {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;
    using Standard = TobbleTestSupport::UiFixtureServices;

    void SetUp() override {
        // The base fixture comes first, as it supplies the scene in which Create() below makes the
        // canvas.
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot(dataFolder);
        Content::HudContent::Register();
        // The asset types must be known before the configs load records of these types through
        // Load().
        engine::ContentTypes::RegisterAsset<D::HealthBarConfig>();
        engine::ContentTypes::RegisterAsset<Common::SpriteUtils::SpriteConfig>();
        Standard::Install(configs, Standard::DeviceClock(), ui, currency);
        Services::CreateServiceSingleton<Game::GameServices::CharacterServices::ICharacterService,
                                         Characters>(characters);
        Services::CreateServiceSingleton<Game::Weapons::WeaponSwitch::WeaponSwitcher, Switcher>(switcher);
        Services::CreateServiceSingleton<Game::GameServices::ArenasServices::IArenasService, Arenas>(arenas);
        Services::CreateServiceSingleton<Game::GameServices::OfferServices::OfferService, MainUiOffers>(
            offers);
        // The services are registered by now, so code run by the context's start can find them.
        context = TestSupport::StartPlayerContext();
        engine::GameObject* canvasObject = Create("MainUiCanvas");
        canvasRect = canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
    }

    void TearDown() override {
        // Drop() comes before the services are finished, so the HUD can still reach them while it
        // shuts down.
        if (hud) {
            hud->Drop();
            hud.reset();
        }
        // Screens holds shared pointers too, OpenHud() having stored the HUD in active. Without
        // these resets the windows would outlive hud.reset() and the scene they belong to.
        ui->screens->windows.clear();
        ui->screens->active.reset();
        ui->screens->pending.reset();
        Standard::Finish(context, root);
        TobbleFixture::TearDown();
    }

    // Rounds to the nearest whole number of frames. With a frame of 0.02 s, 0.5 s gives 25 + 0.5,
    // cut to 25; without the added half, a quotient of 24.999 would lose a frame.
    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // Builds the HUD from its template under the canvas, creates it and lets it become Visible.
    MainUi& OpenHud() {
        // Call this once per test, since TearDown() drops only the HUD held last.
        hud = std::make_shared<MainUi>(engine::Templates::Load(Content::HudContent::MainUiPath), canvasRect);
        // Set before Create(), so code that asks for the active screen during creation already
        // finds the HUD.
        ui->screens->active = hud;
        hud->Create();
        RunFrame();
        return *hud;
    }

    TobbleTestSupport::TempFolder dataFolder{"tobble-hud"};
    std::filesystem::path root;
    std::shared_ptr<Context> context;
    std::shared_ptr<HudConfigs> configs = std::make_shared<HudConfigs>();
    std::shared_ptr<HudUi> ui = std::make_shared<HudUi>();
    std::shared_ptr<Currency> currency = std::make_shared<Currency>(true);
    std::shared_ptr<Characters> characters = std::make_shared<Characters>();
    std::shared_ptr<Switcher> switcher = std::make_shared<Switcher>();
    std::shared_ptr<Arenas> arenas = std::make_shared<Arenas>();
    std::shared_ptr<MainUiOffers> offers = std::make_shared<MainUiOffers>();
    // Borrowed from the canvas object, which owns the component; null before SetUp().
    engine::RectTransform* canvasRect = nullptr;
    std::shared_ptr<MainUi> hud;
};

}  // namespace HudTests
