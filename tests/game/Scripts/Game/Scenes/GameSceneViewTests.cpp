#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/GameServices/AbTestServices/AbTestDataService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/Scenes/GameSceneView.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/Scripts/Game/GameServices/MetaServiceStandIns.h"

namespace GameSceneViewTests {
namespace {

using Game::BusinessLogic::Models::OfferType;
using Modules::General::Services;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// Every step the flow takes, in order, as text.
using Journal = std::vector<std::string>;

// Hidden is the state change the flow waits for. A test causes it directly through Close, so no
// animation or frame has to run in between.
class Window final : public EffectGuiBehaviour {
public:
    explicit Window(WindowType windowType) : type(windowType) {}
    WindowType Type() const override { return type; }
    void Close() { SetState(EffectGUIBehaviourState::Hidden); }
    void Open() { SetState(EffectGUIBehaviourState::Visible); }

private:
    WindowType type;
};

// The number is the enum's value: "screen 10" in an expected journal is the WindowType whose value
// is 10.
std::string Name(const char* kind, WindowType type) {
    return std::string(kind) + " " + std::to_string(static_cast<int>(type));
}

class Screens final : public Ui::UiManager::IUiScreenManager {
public:
    explicit Screens(Journal& log) : journal(log) {}
    WindowType ActiveScreenType() const override { return active ? active->Type() : WindowType::None; }
    // The entry is written before the window opens, so it comes ahead of anything a state change
    // sets off. The window is already Visible when the caller gets it, and it replaces the
    // previous one, so HideScreen acts on the latest screen.
    std::shared_ptr<EffectGuiBehaviour> Show(WindowType type, WindowType, float) override {
        journal.push_back(Name("screen", type));
        active = std::make_shared<Window>(type);
        active->Open();
        return active;
    }
    Journal& journal;
    std::shared_ptr<Window> active;
};

class Popups final : public Ui::UiManager::IUiPopupManager {
public:
    explicit Popups(Journal& log) : journal(log) {}
    // Nothing is returned, so a caller that wants to watch the window has to look it up by type
    // through TryGetActivePopup. Showing the same type twice replaces the earlier window.
    void Show(WindowType type, WindowType, float) override {
        journal.push_back(Name("popup", type));
        active[type] = std::make_shared<Window>(type);
        active[type]->Open();
    }
    std::shared_ptr<EffectGuiBehaviour> TryGetActivePopup(WindowType type) const override {
        const auto it = active.find(type);
        return it != active.end() ? it->second : nullptr;
    }
    // The new window is not put in active, so TryGetActivePopup does not find it and HidePopup
    // cannot close it.
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType type) override {
        journal.push_back(Name("get", type));
        return std::make_shared<Window>(type);
    }
    // Only records the call: the popup is neither opened nor stored, so it never turns Hidden
    // during a test.
    void ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& popup, WindowType, float) override {
        journal.push_back(Name("popup instance", popup->Type()));
    }
    Journal& journal;
    std::map<WindowType, std::shared_ptr<Window>> active;
};

class UiStub final : public Game::GameServices::UiServices::IUiService {
public:
    explicit UiStub(Journal& log)
        : screens(std::make_shared<Screens>(log)), popups(std::make_shared<Popups>(log)) {}
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return screens; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    // Kept as the concrete types so that the tests can reach the active windows, which the
    // interfaces do not offer.
    std::shared_ptr<Screens> screens;
    std::shared_ptr<Popups> popups;
};

class Characters final : public Game::GameServices::CharacterServices::ICharacterService {
public:
    explicit Characters(Journal& log) : journal(log) {}
    SpawnedEvent& OnCharacterSpawned() override { return spawned; }
    KilledEvent& OnTobbleKilled() override { return killed; }
    // The health is cut to a whole number, so 0.9 is recorded as 0 just as 0.0 is. The spawned
    // event is not raised here, so the flow has to reach "ready" without it.
    void SpawnCharacter(bool isRespawn, float cachedHealth) override {
        journal.push_back(std::string("spawn ") + (isRespawn ? "respawn " : "reset ") +
                          std::to_string(static_cast<int>(cachedHealth)));
    }
    Journal& journal;
    SpawnedEvent spawned;
    KilledEvent killed;
};

class Offers final : public Game::GameServices::OfferServices::OfferService {
public:
    explicit Offers(Journal& log) : journal(log) {}
    bool CheckEndOfferInterval(OfferType, bool, engine::TimeSpan&, float) override { return false; }
    // The words " at start" appear only when isStart is true and no exclusion list is passed, so
    // the expected text checks both arguments at once.
    OfferType GetResultScreenOfferType(bool isStart, const std::vector<OfferType>* excluded) override {
        journal.push_back(std::string("offer asked") + (isStart && excluded == nullptr ? " at start" : ""));
        return offer;
    }
    Journal& journal;
    // With None the flow asks for an offer but opens no window for it; a test that wants one sets
    // this before the flow gets that far.
    OfferType offer = OfferType::None;
};

// The view on "[Entry]" with stand-ins for the UI, the player's subscription model, the A/B record,
// the character and the offers; the test hides the windows itself.
class GameSceneViewTest : public engine::testing::SceneFixture {
protected:
    // Builds everything anew, because one test calls it again for each of its cases.
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
        Basement::ZuvekFramework::AppEngine::Loops::Init();
        journal.clear();
        ui = std::make_shared<UiStub>(journal);
        offers = std::make_shared<Offers>(journal);
        abTest = std::make_shared<Game::GameServices::AbTestServices::AbTestDataService>();
        abTest->inGameAbTestData = std::make_shared<Game::GameServices::AbTestServices::InGameAbTestData>();
        model = std::make_shared<Game::BusinessLogic::Models::SubscriptionModel>();
        context = std::make_shared<MetaStandIns::Context>();
        // The model is registered under this text key, and the fixture keeps the same object, so a
        // test can preset its flags and read back what the view wrote.
        context->Put("SubscriptionModel", model);
        Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, UiStub>(ui);
        Services::CreateServiceSingleton<Game::GameServices::CharacterServices::ICharacterService,
                                         Characters>(std::make_shared<Characters>(journal));
        Services::CreateServiceSingleton<Game::GameServices::OfferServices::OfferService, Offers>(offers);
        Services::CreateServiceSingleton<Game::GameServices::AbTestServices::AbTestDataService>(abTest);
        Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService, MetaStandIns::Context>(
            context);
        view = Create("[Entry]")->AddComponent<Game::Scenes::GameSceneView>();
        // Written to the same journal, so the place of the ready event among the other steps is
        // checked too.
        view->AddOnSceneViewReady(engine::Delegate<void()>([this] { journal.push_back("ready"); }));
    }
    void TearDown() override {
        ResetScene();
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }

    void HideScreen() { ui->screens->active->Close(); }
    // The at call throws when no popup of that type was shown, so a skipped window fails the test
    // instead of passing unnoticed.
    void HidePopup(WindowType type) { ui->popups->active.at(type)->Close(); }

    Journal journal;
    std::shared_ptr<UiStub> ui;
    std::shared_ptr<Offers> offers;
    std::shared_ptr<Game::GameServices::AbTestServices::AbTestDataService> abTest;
    std::shared_ptr<Game::BusinessLogic::Models::SubscriptionModel> model;
    std::shared_ptr<MetaStandIns::Context> context;
    Game::Scenes::GameSceneView* view = nullptr;
};

// A fresh model has not had the start subscription shown, which selects this path. No frame is
// run: the flag, the offer, the spawn and the ready event all follow within the Close call.
TEST_F(GameSceneViewTest, FirstLaunchMarksTheScreenShownThenOffersBeforeTheCharacter) {
    view->InitializeScene();
    EXPECT_EQ(journal, (Journal{"screen 10"}));
    EXPECT_FALSE(view->Initialized());
    HideScreen();
    EXPECT_TRUE(model->WasStartSubscriptionShown());
    // No HUD from the view itself: the first-start screen opens it.
    EXPECT_EQ(journal, (Journal{"screen 10", "offer asked at start", "spawn respawn 0", "ready"}));
    EXPECT_TRUE(view->Initialized());
}

// Here the spawn comes before the offer, the reverse of the first launch, and the view opens
// screen 0 itself.
TEST_F(GameSceneViewTest, LaterLaunchesShowTheWarningAndTheSubscriptionOnlyWhenDue) {
    struct Case {
        const char* name;
        bool subscribed;
        bool recordAllows;
        bool hasRecord;
        bool subscriptionShown;
    };
    // In the second row recordAllows has no effect, since the record is dropped before the flow
    // starts.
    const Case cases[] = {
        {"not subscribed, allowed", false, true, true, true},
        {"no record counts as allowed", false, true, false, true},
        {"subscribed", true, true, true, false},
        {"record forbids", false, false, true, false},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp, so each case tears that down first. The last
        // SetUp is then matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // Must be set before InitializeScene; with the flag unset the flow would open screen 10
        // instead of the warning popup.
        model->WasStartSubscriptionShown(true);
        model->WasSubscribed(c.subscribed);
        abTest->inGameAbTestData->isSubscriptionAvailable = c.recordAllows;
        // Dropped only after the field above is written, as that write goes through the record.
        if (!c.hasRecord) {
            abTest->inGameAbTestData.reset();
        }
        view->InitializeScene();
        EXPECT_EQ(journal, (Journal{"popup 20"})) << c.name;
        HidePopup(WindowType::WarningPopup);
        if (c.subscriptionShown) {
            EXPECT_EQ(journal, (Journal{"popup 20", "popup 9"})) << c.name;
            EXPECT_FALSE(view->Initialized()) << c.name;
            HidePopup(WindowType::Subscription);
        }
        Journal expected{"popup 20"};
        if (c.subscriptionShown) {
            expected.push_back("popup 9");
        }
        // These steps are the same for every row. A row with the subscription ends up with six
        // entries, the others with five.
        for (const char* step : {"spawn respawn 0", "screen 0", "offer asked at start", "ready"}) {
            expected.push_back(step);
        }
        EXPECT_EQ(journal, expected) << c.name;
        // A second Hidden of the same window runs the step again but spawns nothing more.
        const std::size_t before = journal.size();
        // A closed popup stays in the active map, so the same window can be closed a second time.
        HidePopup(c.subscriptionShown ? WindowType::Subscription : WindowType::WarningPopup);
        // Counts only entries added since the second close: with six entries before it, the search
        // starts at index 6 and leaves out the first spawn.
        EXPECT_EQ(std::count(journal.begin() + static_cast<long>(before), journal.end(), "spawn respawn 0"),
                  0)
            << c.name;
    }
}

TEST_F(GameSceneViewTest, TheStartOfferOpensItsWindow) {
    struct Case {
        OfferType offer;
        WindowType window;
    };
    const Case cases[] = {
        {OfferType::BloodOffer, WindowType::BloodOffer},
        {OfferType::StartPackOffer, WindowType::PackOffer},
        {OfferType::MasterPackOffer, WindowType::PackOffer},
        {OfferType::SpecialOffer, WindowType::SpecialX2Offer},
        {OfferType::SocialSubscriptionOffer, WindowType::SocialSubscriptionOffer},
        {OfferType::GetFreeWeaponInstagramOffer, WindowType::GetFreeWeaponInstagramOffer},
        {OfferType::None, WindowType::None},
        {OfferType::NoAds, WindowType::None},
        {OfferType::CouponOffer, WindowType::None},
        {OfferType::RateUsOffer, WindowType::None},
    };
    // The mapping is a static function, so the whole table is checked without starting the flow.
    for (const Case& c : cases) {
        EXPECT_EQ(Game::Scenes::GameSceneView::StartOfferWindow(c.offer), c.window)
            << static_cast<int>(c.offer);
    }
    // The pack offer is fetched, then shown as that instance; others are shown by type.
    offers->offer = OfferType::StartPackOffer;
    view->InitializeScene();
    HideScreen();
    EXPECT_EQ(journal, (Journal{"screen 10", "offer asked at start", "get 15", "popup instance 15",
                                "spawn respawn 0", "ready"}));
}

TEST_F(GameSceneViewTest, WithoutAUiServiceTheFlowWaitsAndSpawnsNothing) {
    // The view already exists at this point, so an empty journal also shows that it did not go on
    // using a UI service found earlier.
    Services::Reset();
    Game::GameServices::GameServicesHub::Reset();
    view->InitializeScene();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(view->Initialized());
}

}  // namespace
}  // namespace GameSceneViewTests
