#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Builders/Menu/MenuCardsContent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/SceneServices/ISceneService.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneData.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"
#include "tests/support/StandInCurrency.h"
#include "tests/support/StandInOfferStore.h"
#include "tests/support/StandInServerClock.h"
#include "tests/support/StandInUiService.h"
#include "tests/support/UiFixtureServices.h"
#include "tests/support/WindowElements.h"

namespace MenuCardsTests {

using ::Ui::UiManager::EffectGuiBehaviour;
using ::Ui::UiManager::WindowType;

// A window that only stands for the one the cards open (a mini bank, the subscription, a popup).
class StandInWindow final : public EffectGuiBehaviour {
public:
    // The type comes from the constructor, so one class can stand for whichever window a card asks
    // for.
    explicit StandInWindow(WindowType windowType) : type(windowType) {}
    WindowType Type() const override { return type; }
    WindowType type;
};

// Records what the cards ask of the popup manager and answers stand-in windows.
class Popups final : public ::Ui::UiManager::IUiPopupManager {
public:
    using IUiPopupManager::Get;
    // Only the window's type is kept; the transition and the float are dropped, so popup tests can
    // check what was shown and in which order, but not how.
    void Show(WindowType windowType, WindowType, float) override { shown.push_back(windowType); }
    // Fetching a popup is recorded apart from showing it: the type goes into got here and reaches
    // shown when the popup is handed to one of the show methods. A fresh window is made per call,
    // so two fetches of one type do not share state.
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType windowType) override {
        got.push_back(windowType);
        return std::make_shared<StandInWindow>(windowType);
    }
    // The type is read from the popup itself, so the popup must not be null.
    void ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& popup, WindowType, float) override {
        shown.push_back(popup->Type());
    }
    void ShowPopupWithTransition(const std::shared_ptr<EffectGuiBehaviour>& popup,
                                 const std::shared_ptr<::Ui::Transitions::TransitionScreen>&,
                                 float) override {
        shown.push_back(popup->Type());
    }
    // Both lists keep call order and duplicates. A card that fetches a popup and then shows it
    // adds one entry to each.
    std::vector<WindowType> got;
    std::vector<WindowType> shown;
};

// Records screen changes in two lists that grow together, and reports the menu as the active
// screen throughout.
class Screens final : public ::Ui::UiManager::IUiScreenManager {
public:
    WindowType ActiveScreenType() const override { return WindowType::Menu; }
    // The answer is null, so code under test that goes through here gets no window to work on.
    std::shared_ptr<EffectGuiBehaviour> Show(WindowType windowType, WindowType transition, float) override {
        shown.push_back(windowType);
        transitions.push_back(transition);
        return nullptr;
    }
    // The transition object is not looked at. WhiteTransition is recorded in its place, which
    // keeps the two lists the same length; a test that finds it there cannot tell this call from a
    // Show that named the white transition.
    std::shared_ptr<EffectGuiBehaviour> ShowWithTransition(
        WindowType windowType, const std::shared_ptr<::Ui::Transitions::TransitionScreen>&, float) override {
        shown.push_back(windowType);
        transitions.push_back(WindowType::WhiteTransition);
        return nullptr;
    }
    // Entry i here and entry i in transitions belong to the same call, so a new recording method
    // has to push to both.
    std::vector<WindowType> shown;
    std::vector<WindowType> transitions;
};

using UiStandIn = TobbleTestSupport::StandInUiService<Screens, Popups>;
// The cards' currency does not announce its adds.
using Currency = TobbleTestSupport::StandInCurrency;
using Store = TobbleTestSupport::StandInOfferStore;
// The server's clock, set by the test.
using Clock = TobbleTestSupport::StandInServerClock;

using WeaponConfigPtr = std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>;

// The rewarded videos the cards ask for, waiting for the test's answer, and the mini banks they set up.
class CardsStandIn final : public ::Ui::Screens::Menu::Cards::CardServices {
public:
    // The callback is stored and not called, which lets a test look at the card while its video is
    // still running and press it again before the answer.
    void ShowRewardedVideo(const std::string& placement, std::function<void(AdResult)> callback) override {
        videos.push_back(placement);
        pendingVideos.push_back(std::move(callback));
    }
    // Keeps the bank's type and not the reference, so the record stays valid after the bank window
    // is gone.
    void SetupMiniBank(EffectGuiBehaviour& bank, const WeaponConfigPtr& config) override {
        miniBankSetups.push_back({bank.Type(), config});
    }

    std::vector<std::string> videos;
    std::vector<std::function<void(AdResult)>> pendingVideos;
    // Pairs the bank that was set up with the weapon config it was given, so a test can check that
    // the offer is for the right weapon.
    std::vector<std::pair<WindowType, WeaponConfigPtr>> miniBankSetups;
};

// The sounds the cards play, by id.
class CardSounds final : public Common::Sound::InterfaceSounds {
public:
    void Play(const std::string& id) override { played.push_back(id); }
    std::vector<std::string> played;
};

// The scene's main camera, the one the cards' edge check measures against; none until a test sets it.
class EdgeScenes final : public Game::GameServices::SceneServices::ISceneService {
public:
    // The scene name is ignored. Without a camera the answer is null scene data, not data with an
    // empty camera, so that is the case the cards meet by default.
    std::shared_ptr<Game::GameServices::SceneServices::SceneData> GetSceneData(const std::string&) override {
        if (camera == nullptr) {
            return nullptr;
        }
        auto data = std::make_shared<Game::GameServices::SceneServices::SceneData>();
        data->mainCamera = camera;
        return data;
    }
    // A plain pointer that owns nothing: the test that sets it must keep the camera alive for as
    // long as cards may ask for it.
    engine::Camera* camera = nullptr;
};

// The game's loops and a headless scene, the shipped records, the player data in a temporary folder,
// the cards' templates under a canvas, and stand-ins for the window managers, the currency, the
// store, the rewarded videos, the server's clock and the interface mixer (sounds are recorded).
class MenuCardsFixture : public TobbleTests::TobbleFixture, protected TobbleTestSupport::WindowElements {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;
    using Cards = ::Ui::Screens::Menu::Cards::CardServices;
    using Standard = TobbleTestSupport::UiFixtureServices;

    void SetUp() override {
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot(dataFolder);
        Standard::Install(std::make_shared<TestSupport::ShippedConfigs>(true), clock, ui, currency);
        Services::CreateServiceSingleton<Game::GameServices::OfferServices::OfferService,
                                         Game::GameServices::OfferServices::OfferService>(offers);
        context = TestSupport::StartPlayerContext();
        Services::CreateServiceSingleton<::Ui::Popups::OfferPopups::OfferStore, Store>(store);
        Services::CreateServiceSingleton<Cards, CardsStandIn>(cards);
        Services::CreateServiceSingleton<Common::Sound::InterfaceSounds, CardSounds>(cardSounds);
        Services::CreateServiceSingleton<Game::GameServices::SceneServices::ISceneService, EdgeScenes>(
            scenes);
        BuildCanvas();
    }

    // Cards are dropped while the services and the context still exist, and only then are those
    // finished. A test may have dropped a card itself, as the delayed-buy test does, so Drop has
    // to stand a second call.
    void TearDown() override {
        for (const auto& card : made) {
            card->Drop();
        }
        made.clear();
        Standard::Finish(context, root);
        TobbleFixture::TearDown();
    }

    // A canvas with a strip 1080 wide, and the cards' templates in a dormant root.
    void BuildCanvas() {
        // The strip is a child of the canvas and is the parent handed to the cards; both are 1080
        // wide.
        engine::GameObject* canvasObject = Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>()->SetSizeDelta({1080.0f, 1920.0f});
        canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* stripObject = Create("Strip", &canvasObject->GetTransform());
        strip = stripObject->AddComponent<engine::RectTransform>();
        strip->SetSizeDelta({1080.0f, 700.0f});
        // The registered builder does nothing, so loading it yields an empty root for BuildInto to
        // fill. The registration must come before the load.
        engine::Templates::Register("Tests/MenuCardTemplates", [](engine::GameObject&) {});
        templatesRoot = engine::Templates::Load("Tests/MenuCardTemplates");
        engine::GameObject* holder = Create("Templates");
        holder->SetActive(false);
        templates = holder->AddComponent<::Ui::Components::TemplatesDataComponent>();
        // Fills the root with the card templates and the component with what GetTemplate later
        // looks up by key. Both are dereferenced, so they must exist by now.
        Content::MenuCardsContent::BuildInto(*templatesRoot, *templates);
    }

    // A card of the class from the template, given its fields, created and kept for tear-down.
    template <class T>
    std::shared_ptr<T> Make(const std::string& key, const std::function<void(T&)>& setup = nullptr) {
        // A missing template is reported with its key through EXPECT, because the fatal ASSERT
        // forms need a function that returns void. The null pointer is then still passed on to the
        // card's constructor.
        engine::GameObject* original = templates->GetTemplate(key);
        EXPECT_NE(original, nullptr) << key;
        auto card = std::make_shared<T>(original, strip.Get(), WindowType::Menu);
        // The fields are set between construction and Create, so they are in place when the card
        // builds its view; the coupon card's OfferType and isAvailable are given this way.
        if (setup) {
            setup(*card);
        }
        card->Create();
        // The shared pointer kept here lets a test click on a temporary card without holding it.
        made.push_back(card);
        return card;
    }
    // For cards that were not built by Make, such as those from WeaponCardMap, so that TearDown
    // drops them too.
    void Keep(const std::shared_ptr<::Ui::Screens::Menu::Cards::AnimatedCard>& card) { made.push_back(card); }

    // Runs frames until the seconds of game time have passed.
    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // A window without a scene object counts as inactive.
    static bool IsActive(const EffectGuiBehaviour& window) {
        const engine::GameObject* object = window.sceneObject();
        return object != nullptr && object->ActiveSelf();
    }
    // An element that is missing and one that is switched off both give false, so a false answer
    // does not tell the two apart.
    static bool Shown(const EffectGuiBehaviour& window, const std::string& element) {
        engine::GameObject* object = nullptr;
        return window.TryGetElement(element, object) && object != nullptr && object->ActiveSelf();
    }

    // Gives null both when the collection is missing and when it has no such id, so callers that
    // need the weapon check it first.
    std::shared_ptr<Game::BusinessLogic::Models::Weapon> Weapon(const char* collection,
                                                                const char* id) const {
        auto weapons = context->GetChild<Game::BusinessLogic::Models::WeaponCollection>("Player", collection);
        std::shared_ptr<Game::BusinessLogic::Models::Weapon> weapon;
        return weapons && weapons->TryGetChild(id, weapon) ? weapon : nullptr;
    }
    // Cells are keyed by the name of their offer type. The result is null when the collection or
    // the cell is missing.
    std::shared_ptr<Game::BusinessLogic::Models::OfferModel> Cell(
        Game::BusinessLogic::Models::OfferType type) const {
        auto cells = context->GetChild<Game::BusinessLogic::Models::OfferCollection>("Player", "Offers");
        return cells ? cells->TryGetChild(Game::BusinessLogic::Models::OfferTypeNames::Name(type)) : nullptr;
    }
    // Counts exact matches since the test began or since it last cleared the list.
    int SoundCount(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // Answers the oldest waiting video. The callback is moved out and erased before it runs,
    // because it may ask for another video, and that would push into the same vector while one of
    // its elements is being called. With nothing waiting the check fails and ends this helper,
    // though not the calling test.
    void AnswerVideo(Cards::AdResult result) {
        ASSERT_FALSE(pendingVideos.empty());
        auto done = std::move(pendingVideos.front());
        pendingVideos.erase(pendingVideos.begin());
        done(result);
    }

    // Declared before the other members, so it is destroyed after them.
    TobbleTestSupport::TempFolder dataFolder{"tobble-menu-cards"};
    std::filesystem::path root;
    std::shared_ptr<Context> context;
    std::shared_ptr<UiStandIn> ui = std::make_shared<UiStandIn>();
    std::shared_ptr<Currency> currency = std::make_shared<Currency>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    // Running frames does not move this time; a test sets clock->now itself, and the countdown
    // texts follow it.
    std::shared_ptr<Clock> clock = std::make_shared<Clock>(engine::DateTime{2026, 6, 1, 12, 0, 0});
    std::shared_ptr<Game::GameServices::OfferServices::OfferService> offers =
        std::make_shared<Game::GameServices::OfferServices::OfferService>();
    engine::Ref<engine::RectTransform> strip;
    engine::GameObject* templatesRoot = nullptr;
    ::Ui::Components::TemplatesDataComponent* templates = nullptr;
    std::vector<std::shared_ptr<::Ui::Screens::Menu::Cards::AnimatedCard>> made;
    std::shared_ptr<CardsStandIn> cards = std::make_shared<CardsStandIn>();
    std::shared_ptr<CardSounds> cardSounds = std::make_shared<CardSounds>();
    std::shared_ptr<EdgeScenes> scenes = std::make_shared<EdgeScenes>();
    std::vector<std::string>& sounds = cardSounds->played;
    std::vector<std::string>& videos = cards->videos;
    std::vector<std::function<void(Cards::AdResult)>>& pendingVideos = cards->pendingVideos;
    std::vector<std::pair<WindowType, WeaponConfigPtr>>& miniBankSetups = cards->miniBankSetups;
};

}  // namespace MenuCardsTests
