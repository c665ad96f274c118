#include "tests/game/Scripts/Game/BusinessLogic/PlayerDataFixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/system/Device.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Purchases/PurchasesService.h"
#include "tests/game/Scripts/Purchases/StoreStandIns.h"
#include "tests/support/ChildProcess.h"

namespace PurchasesTests {

namespace D = Game::BusinessLogic::Descriptions;
using Game::BusinessLogic::Models::SimpleResourceType;
using ::Ui::UiManager::WindowType;

// The player-data records plus the purchases record, from the temporary resources folder.
class PurchaseConfigs final : public Game::GameServices::ConfigServices::IConfigsService {
public:
    // Supplies the records the player data needs; the getters that answer null stand for
    // configurations these tests do without.
    PlayerDataTests::Configs base;
    std::shared_ptr<Game::Arenas::ArenasDataContainer> ArenasDataContainer() const override {
        return nullptr;
    }
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> WeaponsConfigsContainer() const override {
        return base.WeaponsConfigsContainer();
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
        return nullptr;
    }
    std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const override { return nullptr; }
    std::shared_ptr<D::BankConfig> BankConfig() const override { return nullptr; }
    std::shared_ptr<D::RouletteConfig> RouletteConfig() const override { return nullptr; }
    std::shared_ptr<D::KoDescriptions::KoConfig> KoConfig() const override { return nullptr; }
    std::shared_ptr<D::HealthBarConfig> HealthBarConfig() const override { return nullptr; }
    std::shared_ptr<D::OffersConfigsContainer> OffersConfigsContainer() const override {
        return base.OffersConfigsContainer();
    }
    std::shared_ptr<D::PurchasesConfig> PurchasesConfig() const override {
        // Asks the resources on each call and keeps no copy, which lets a test unload the record
        // and put another in its place while the service is alive.
        return engine::Resources::Load<D::PurchasesConfig>("Configs/Purchases");
    }
    std::shared_ptr<D::SocialsPopupConfig> SocialsPopupConfig() const override { return nullptr; }
    std::shared_ptr<D::SavesRestoreIosConfig> SavesRestoreIosConfig() const override { return nullptr; }
    std::shared_ptr<D::SlotsRouletteConfig> SlotsRouletteConfig() const override {
        return base.SlotsRouletteConfig();
    }
    std::shared_ptr<Game::GameServices::Notifications::NotificationsConfig> NotificationsConfig()
        const override {
        return nullptr;
    }
};

// Coins and gems straight into the player's resources.
class Currency final : public Game::GameServices::CurrencyServices::ICurrencyService {
public:
    float SmallTokenAmount() const override { return Amount("Soft"); }
    float BigTokenAmount() const override { return Amount("Hard"); }
    // Soft goes to the coins and any other type to the gems, so a new currency type would be
    // counted as gems here.
    void AddToken(float amount, SimpleResourceType type) override {
        Resources()->Change(type == SimpleResourceType::Soft ? "Soft" : "Hard", amount);
    }

private:
    static std::shared_ptr<Game::BusinessLogic::Models::SimpleResourceCollection> Resources() {
        // Looked up again on each call, so a Currency object holds no state of its own. It needs a
        // registered context service, and calling it before that would dereference a null pointer.
        return Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>()
            ->GetChild<Game::BusinessLogic::Models::SimpleResourceCollection>("SimpleResources");
    }
    static float Amount(const char* key) {
        std::shared_ptr<Game::BusinessLogic::Models::SimpleResource> resource;
        // A player who has no entry for the currency yet counts as having 0, so tests can read the
        // balance before the first grant.
        return Resources()->TryGetChild(key, resource) ? resource->Amount() : 0.0f;
    }
};

class Popups final : public ::Ui::UiManager::IUiPopupManager {
public:
    void Show(WindowType type, WindowType, float) override {
        // Just the window's number is kept, in call order, so "show 27" followed by "hide 27"
        // reads as one popup opened and closed again.
        calls.push_back("show " + std::to_string(int(type)));
    }
    void Hide(WindowType type) override { calls.push_back("hide " + std::to_string(int(type))); }
    std::vector<std::string> calls;
};

class UiStandIn final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<::Ui::UiManager::IUiScreenManager> ScreenManager() const override { return nullptr; }
    std::shared_ptr<::Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    // Held by its concrete type, so that a test can read the recorded calls while the service sees
    // the interface.
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
};

}  // namespace PurchasesTests

ENGINE_REGISTER_TYPE(PurchasesTests::PurchaseConfigs, "PurchasesTests", "PurchaseConfigs",
                     Game::GameServices::ConfigServices::IConfigsService);
ENGINE_REGISTER_TYPE(PurchasesTests::Currency, "PurchasesTests", "Currency",
                     Game::GameServices::CurrencyServices::ICurrencyService);
ENGINE_REGISTER_TYPE(PurchasesTests::UiStandIn, "PurchasesTests", "UiStandIn",
                     Game::GameServices::UiServices::IUiService);

namespace PurchasesTests {
namespace {

using Kind = StoreItem::Kind;
using Game::Purchases::PurchasesService;
namespace S = Modules::General;

// Set by the parent test for its child process and holding the parent's folder. When it is absent,
// the child's test skips itself.
constexpr const char* ChildDirVariable = "TOBBLE_PURCHASE_KILL_DIR";

class PurchasesServiceTest : public PlayerDataTests::PlayerDataTest {
protected:
    // The purchases record is written and the services are registered before Launch, because
    // starting the context and the service relies on both.
    void SetUp() override {
        PlayerDataTest::SetUp();
        WriteResource("Configs/Purchases", PurchasesJson(false));
        engine::ContentTypes::RegisterAsset<D::PurchasesConfig>();
        RegisterServices();
        // The store offers more than the record rewards: "unknown" has no reward entry in either
        // form of the record, and "broken" has one just in the form written with broken set.
        for (const auto& [id, kind] :
             std::vector<std::pair<std::string, Kind>>{{"coins500", Kind::Consumable},
                                                       {"gems50", Kind::Consumable},
                                                       {"noads", Kind::NonConsumable},
                                                       {"starter", Kind::NonConsumable},
                                                       {"broken", Kind::NonConsumable},
                                                       {"spins10", Kind::Consumable},
                                                       {"unknown", Kind::Consumable},
                                                       {"weekly", Kind::Subscription}}) {
            store->items.push_back(std::make_shared<StoreItem>(id, kind));
        }
        // Reachability is a global of the device, so each test starts online whatever ran before.
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // With broken, a pack whose weapon is not a real-currency weapon: start-up refuses such a record,
    // so a test swaps it in after start-up to reach the purchase-time guard.
    static engine::Json PurchasesJson(bool broken) {
        // The optional pack is spliced between two raw strings. The entry before it and the pack
        // itself both end with a comma and "spins10" closes the list, so the JSON is valid with
        // the pack and without it. As the tests show, type 0 gives coins, 1 gems, 2 a weapon, 4 no
        // ads and 7 spins.
        return engine::Json::parse(std::string(R"({
            "settingsAndroidSubscriptionsLink": "https://store.example/subs?sku={0}",
            "weeklySubscriptionPurchaseId": "weekly",
            "monthlySubscriptionPurchaseId": "monthly",
            "yearlySubscriptionPurchaseId": "yearly",
            "purchasesData": {"list": [
                {"key": "coins500", "value": [{"type": 0, "count": 500, "giveDoubleBonusForFirstPurchase": true}]},
                {"key": "gems50", "value": [{"type": 1, "count": 50, "giveDoubleBonusForFirstPurchase": true}]},
                {"key": "noads", "value": [{"type": 4}, {"type": 0, "count": 100}]},
                {"key": "starter", "value": [{"type": 0, "count": 10}, {"type": 2, "weaponId": "Prem"}]},)") +
                                   (broken ? R"(
                {"key": "broken", "value": [{"type": 0, "count": 10}, {"type": 2, "weaponId": "Axe"}]},)"
                                           : "") +
                                   R"(
                {"key": "spins10", "value": [{"type": 7, "count": 10}]}]},
            "buyInfoData": {"list": [{"key": "weekly", "value": {"baseText": "{0}|{1}|{2}|{3}|{4}",
                "periodDescription1": "p1", "periodDescription2": "p2", "androidDescription1": "a1",
                "androidDescription2": "a2", "appleDescription1": "i1", "appleDescription2": "i2"}},
                {"key": "monthly", "value": {}}, {"key": "yearly", "value": {}}]}
        })");
    }
    void RegisterServices() {
        S::Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService,
                                            PurchaseConfigs>(std::make_shared<PurchaseConfigs>());
        S::Services::CreateServiceSingleton<Game::GameServices::CurrencyServices::ICurrencyService, Currency>(
            std::make_shared<Currency>());
        // The fixture keeps its own pointer to this object, so the popups the service opens can be
        // read through ui.
        S::Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, UiStandIn>(ui);
    }
    void TearDown() override {
        // The service goes first, while the context and the registered services it works with
        // still exist.
        service.reset();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        PlayerDataTest::TearDown();
    }
    // The context, then the service hooked to the store as the application start does.
    void Launch(bool withStore = true) {
        // The context has to be running before the service is built, since grants are written into
        // its models.
        Start();
        service = std::make_unique<PurchasesService>();
        // Without the store neither the manager is registered nor an event hooked, which gives the
        // state of a game that has no store manager.
        if (withStore) {
            S::Services::CreateServiceSingleton<S::Abstraction::IStoreManager, Store>(store);
            service->SubscribeToPurchaseEvents(store);
        }
    }
    std::shared_ptr<StoreItem> Item(const std::string& id) {
        // The cast is unchecked; it holds because the fixture puts nothing but StoreItem objects
        // into the store.
        return std::static_pointer_cast<StoreItem>(store->GetStoreItem(id));
    }
    // The defaults describe a successful, finished purchase. The transaction id identifies the
    // delivery: two results with one id are the same purchase handed over twice, and two ids are
    // two purchases.
    std::shared_ptr<PurchaseResult> Result(
        const std::string& id, const std::string& transaction, bool ok = true,
        A::PurchaseTransactionState state = A::PurchaseTransactionState::Purchased) {
        return std::make_shared<PurchaseResult>(Item(id), ok, transaction, state);
    }
    float Coins() { return Currency().SmallTokenAmount(); }
    float Gems() { return Currency().BigTokenAmount(); }
    std::shared_ptr<Game::BusinessLogic::Models::PurchasesModel> Purchases() {
        return context->GetChild<Game::BusinessLogic::Models::PurchasesModel>("Purchases");
    }

    // Held by pointer so that a test can put another store in its place; Item and Result then
    // follow the new one.
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<UiStandIn> ui = std::make_shared<UiStandIn>();
    std::unique_ptr<PurchasesService> service;
};

TEST_F(PurchasesServiceTest, FirstCoinAndGemPurchasesDoubleOncePerCurrency) {
    engine::ScopedLogCapture log;
    Launch();
    // 500 coins doubled give 1000, and the second purchase adds a plain 500, for 1500. The ids
    // differ on purpose: a repeated id would be taken for the same purchase and add nothing.
    store->Complete(Result("coins500", "t1"));
    EXPECT_EQ(Coins(), 1000.0f);
    store->Complete(Result("coins500", "t2"));
    EXPECT_EQ(Coins(), 1500.0f);
    store->Complete(Result("gems50", "t3"));
    // 50 gems doubled give 100 although the coins have used up their bonus, so the first purchase
    // is counted for each currency on its own.
    EXPECT_EQ(Gems(), 100.0f);
    // A failed purchase grants nothing.
    EXPECT_FALSE(service->OnPurchaseComplete(Result("coins500", "t4", false)));
    EXPECT_EQ(Coins(), 1500.0f);
    EXPECT_TRUE(log->Contains("Purchase item with id coins500 is complete with result status True"));
    EXPECT_TRUE(log->Contains("Purchase item with id coins500 is complete with result status False"));
    EXPECT_TRUE(log->Contains("BUYING ITEM WITH ID gems50"));
}

// Coins tell the story: "noads" brings 100, the restore adds 10 for "starter" and nothing for
// "noads", and the pending check leaves 110.
TEST_F(PurchasesServiceTest, NonConsumableGrantedOnceThroughPurchaseRestoreAndPending) {
    engine::ScopedLogCapture log;
    Launch();
    EXPECT_TRUE(service->OnPurchaseComplete(Result("noads", "n1")));
    EXPECT_TRUE(service->IsNoAdsBought());
    EXPECT_EQ(Coins(), 100.0f);
    EXPECT_TRUE(log->Contains("NON CONSUMABLE BOUGHT STATUS CHANGED TO True"));
    service->RestorePurchases();
    ASSERT_TRUE(static_cast<bool>(store->restoreCallback));
    // The set has no fixed order, so the checks below rely on totals and flags and not on which
    // item is restored first.
    store->restoreCallback(std::make_shared<RestoreResult>(
        std::unordered_set<std::shared_ptr<A::IStoreItem>>{Item("noads"), Item("starter")}));
    EXPECT_TRUE(log->Contains("RESTORING ITEM WITH ID = noads"));
    EXPECT_TRUE(log->Contains("ITEM IS NON CONSUMABLE AND NOT SUBSCRIPTION BOUGHT STATUS = True"));
    // The starter pack was never granted: the restore grants it.
    EXPECT_EQ(Coins(), 110.0f);
    EXPECT_TRUE(Purchases()->IsNonConsumableBought("starter"));
    // The ids are new, so it is the record of owned products, and not the record of transactions,
    // that prevents a second grant.
    store->pending = {Result("noads", "n2"), Result("starter", "s2")};
    service->CheckPendingItems();
    EXPECT_EQ(Coins(), 110.0f);
    // Both are confirmed although nothing was granted: the player already owns them, and the store
    // can finish these transactions.
    EXPECT_EQ(store->confirmed.size(), 2u);
    // One popup was opened and closed by the restore; the pending check adds none.
    EXPECT_EQ(ui->popups->calls, (std::vector<std::string>{"show 27", "hide 27"}));
}

TEST_F(PurchasesServiceTest, PendingPurchasesOnlyPurchasedAreGrantedAndConfirmed) {
    engine::ScopedLogCapture log;
    Launch();
    // Three results, three outcomes: the deferred one is not paid yet and is left alone, the spins
    // are granted and confirmed, and the unrewarded one is neither.
    const auto deferred = Result("coins500", "p1", true, A::PurchaseTransactionState::DeferredPrePurchased);
    const auto purchased = Result("spins10", "p2");
    const auto unknown = Result("unknown", "p3");
    store->pending = {deferred, purchased, unknown};
    // The count is taken beforehand and compared by difference, so the test does not depend on how
    // many spins a new player has.
    const int spins =
        context->GetChild<Game::BusinessLogic::Models::SlotsRouletteModel>("SlotsRoulette")->SpinsCount();
    service->CheckPendingItems();
    EXPECT_EQ(Coins(), 0.0f);
    EXPECT_EQ(
        context->GetChild<Game::BusinessLogic::Models::SlotsRouletteModel>("SlotsRoulette")->SpinsCount(),
        spins + 10);
    // A purchase without rewards is an error and stays pending.
    ASSERT_EQ(store->confirmed.size(), 1u);
    EXPECT_EQ(store->confirmed[0], purchased);
    EXPECT_TRUE(log->Contains("Check Pending Items"));
    EXPECT_TRUE(log->Contains("Pending purchase item state = DeferredPrePurchased"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "NO ITEM REWARD WITH ID unknown IN COLLECTION"));
    // A direct delivery gives the same answer: false tells the caller that nothing was granted.
    EXPECT_FALSE(service->OnPurchaseComplete(Result("unknown", "p4")));
}

TEST_F(PurchasesServiceTest, RewardThatCannotBeGrantedLeavesTheProductUnrecorded) {
    Launch();
    // The record read at start-up is still loaded, so it must be unloaded before the new file can
    // take effect. The assertion makes sure that something really was unloaded.
    ASSERT_TRUE(
        engine::Resources::UnloadAsset(engine::Resources::Load<D::PurchasesConfig>("Configs/Purchases")));
    WriteResource("Configs/Purchases", PurchasesJson(true));
    // "Axe" is not a real-currency weapon: nothing of the pack is granted and it is not recorded.
    EXPECT_FALSE(service->OnPurchaseComplete(Result("broken", "b1")));
    // The coins stand before the weapon in the pack. A balance of 0 therefore shows that a bad
    // reward later in the list also holds back the good ones before it.
    EXPECT_EQ(Coins(), 0.0f);
    EXPECT_FALSE(Purchases()->IsNonConsumableBought("broken"));
    // "starter" has the same shape with a weapon that fits, so the refusal above comes from the
    // weapon and not from mixed packs.
    EXPECT_TRUE(service->OnPurchaseComplete(Result("starter", "s1")));
    EXPECT_EQ(Coins(), 10.0f);
    EXPECT_TRUE(Purchases()->IsNonConsumableBought("starter"));
}

TEST_F(PurchasesServiceTest, BuyingShowsPopupsAndCallsBack) {
    Launch();
    std::vector<bool> answers;
    engine::Delegate<void(bool)> callback([&answers](bool ok) { answers.push_back(ok); });
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Offline, the store is not asked and the callback stays silent; the player gets just a popup,
    // the first entry in the list checked at the end.
    service->PurchaseItem("coins500", callback, "bank");
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(store->purchased.empty());
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    service->PurchaseItem("coins500", callback, "bank");
    ASSERT_EQ(store->purchased, (std::vector<std::string>{"coins500"}));
    // Rewards come only through the completion event, which the store raises before the callback.
    const auto result = Result("coins500", "c1");
    store->Complete(result);
    EXPECT_EQ(Coins(), 1000.0f);
    // The callback returns to the store the answer it also passes on to the buyer, and that answer
    // comes from the completion handled just before.
    EXPECT_TRUE(store->lastCallback(result));
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(ui->popups->calls, (std::vector<std::string>{"show 28", "show 27", "hide 27"}));
}

// The store learns whether the purchase was granted: through the answering hook when the manager
// has one (and then the void event is not used, so nothing is granted twice), and through the
// purchase callback in every case. A grant that fails is answered false everywhere, so the store
// keeps the purchase pending instead of finishing a paid purchase nobody received.
TEST_F(PurchasesServiceTest, TheStoreHearsWhetherThePurchaseWasGranted) {
    Launch();
    const auto answering = std::make_shared<AnsweringStore>();
    // The answering store shares the same item objects, so results built from either store mean
    // the same products.
    answering->items = store->items;
    // A good purchase, a paid one without rewards and a failed one; just the first may be answered
    // true.
    const struct {
        const char* item;
        bool succeeded;
        bool granted;
    } cases[] = {{"coins500", true, true}, {"unknown", true, false}, {"coins500", false, false}};
    float perGrant = 1000.0f;  // the first coin purchase is doubled
    // Runs on through both rounds, giving ids g1 to g6, so no result is taken for a repeat of an
    // earlier one.
    int transaction = 0;
    // The first round delivers through the plain event, the second through the hook. The balance
    // rises by 1000 in the first and by 500 in the second, because the doubling is spent by then.
    for (const bool hooks : {false, true}) {
        if (hooks) {
            service->SubscribeToPurchaseEvents(answering);
            ASSERT_EQ(answering->hooks.size(), 1u);
            // From here on the results and the last callback are taken from the answering store,
            // the one the service was just hooked to.
            store = answering;
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(hooks ? "hook " : "event ") + c.item +
                         (c.succeeded ? " ok" : " failed"));
            std::vector<bool> answers;
            service->PurchaseItem(
                c.item, engine::Delegate<void(bool)>([&answers](bool ok) { answers.push_back(ok); }),
                "offer");
            ASSERT_TRUE(static_cast<bool>(store->lastCallback));
            const auto result = Result(c.item, "g" + std::to_string(++transaction), c.succeeded);
            // Measured by difference, since the balance carries over from case to case. A grant
            // through both the event and the hook would show as twice the amount.
            const float before = Coins();
            if (hooks) {
                EXPECT_EQ(answering->Deliver(result), c.granted);
            } else {
                store->Complete(result);
            }
            EXPECT_EQ(Coins() - before, c.granted ? perGrant : 0.0f) << "granted once";
            if (c.granted) {
                // The bonus for the first coin purchase has now been used, so later grants are the
                // plain 500.
                perGrant = 500.0f;
            }
            EXPECT_EQ(store->lastCallback(result), c.granted);
            EXPECT_EQ(answers, (std::vector<bool>{c.granted}));
            // A callback for a result the service was not handed answers false.
            EXPECT_FALSE(store->lastCallback(Result(c.item, "never-delivered")));
        }
    }
    service->Drop();
    // Dropping the service takes its hook out of the store, so a later delivery does not reach a
    // service that has ended.
    EXPECT_TRUE(answering->hooks.empty());
}

// One frame of the game loop with the frame's delta on the timers.
void Frame(float deltaTime) {
    using Basement::ZuvekFramework::AppEngine::EngineLoopManager;
    using Basement::ZuvekFramework::AppEngine::Loops;
    // The order follows the game's own loop: physics step, timers, UPDATE, LATE_UPDATE. The delta
    // goes to the timers alone, which is why the waiting times below are counted in frames of 0.1
    // s.
    EngineLoopManager::Execute(Loops::FIXED_UPDATE);
    Basement::ZuvekFramework::AppEngine::Timer::Process(Loops::TIMER, deltaTime);
    EngineLoopManager::Execute(Loops::UPDATE);
    EngineLoopManager::Execute(Loops::LATE_UPDATE);
}

TEST_F(PurchasesServiceTest, WaitRoutinePollsForTheStoreThenHandlesPendingItemsFiveSecondsLater) {
    // Set before Launch, so the service meets a store that is not ready and has to poll.
    store->initialized = false;
    Launch();
    std::vector<std::string> events;
    engine::Event<>::Handler early([&events] { events.push_back("pre"); });
    engine::Event<>::Handler late([&events] { events.push_back("late pre"); });
    engine::Event<>::Handler done([&events] { events.push_back("initialized"); });
    // The late listener is left out here and joins after the event was raised, to show that the
    // event is not repeated for newcomers.
    service->OnPurchasesPreInitialized() += early;
    service->OnPurchasesInitialized() += done;
    store->pending = {Result("spins10", "w1")};
    const auto spins = [this] {
        return context->GetChild<Game::BusinessLogic::Models::SlotsRouletteModel>("SlotsRoulette")
            ->SpinsCount();
    };
    const int before = spins();
    service->Initialize();
    // 20 frames of 0.1 s are 2 s, several polling intervals, and none of them may raise an event.
    for (int frame = 0; frame < 20; ++frame) {
        Frame(0.1f);
    }
    EXPECT_TRUE(events.empty());  // the store is not ready: still polling

    store->initialized = true;
    for (int frame = 0; frame < 5; ++frame) {  // the next poll, at most 0.5 s later
        Frame(0.1f);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"pre"}));
    // Raised once already: a listener that comes now does not hear it.
    service->OnPurchasesPreInitialized() += late;
    // The store was noticed somewhere in the five frames before, so up to 0.4 s of the wait have
    // passed. Another 4.5 s make 4.9 s at most, still short of the 5 s.
    for (int frame = 0; frame < 45; ++frame) {
        Frame(0.1f);
    }
    EXPECT_EQ(spins(), before);  // pending items wait the 5 s
    // Ten more frames bring the wait to at least 5.5 s, so the pending items are handled whichever
    // frame the poll fell in.
    for (int frame = 0; frame < 10; ++frame) {
        Frame(0.1f);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"pre", "initialized"}));
    EXPECT_EQ(spins(), before + 10);
    EXPECT_EQ(store->confirmed.size(), 1u);
}

TEST_F(PurchasesServiceTest, WithoutStoreManagerNothingIsInitialised) {
    engine::ScopedLogCapture log;
    Launch(false);
    EXPECT_FALSE(service->IsInitialized());
    std::vector<bool> answers;
    service->PurchaseItem(
        "coins500", engine::Delegate<void(bool)>([&answers](bool ok) { answers.push_back(ok); }), "bank");
    // With no store manager the callback answers false at once, unlike the offline case, where it
    // is not called at all.
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    service->RestorePurchases();
    // The refused restore opens no popup, so none is left waiting for an answer that cannot come.
    EXPECT_TRUE(ui->popups->calls.empty());
    EXPECT_EQ(service->SubscriptionId(), "");
    EXPECT_EQ(service->GooglePlayStoreSubscriptionLink(), "");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "RESTORE PURCHASES REFUSED"));
}

TEST_F(PurchasesServiceTest, PricesLinksAndBuyInfo) {
    Launch();
    const struct {
        const char* localized;
        A::StoreItemStatus status;
        // The escape is the rouble sign. "99 RUB" keeps its space and has RUB replaced by the sign
        // with a space on either side, hence the two spaces. In "RUB 5 RUB" the leading RUB is
        // removed and the trailing one becomes the sign. An outdated item shows $0.99 instead of
        // its localized price.
        const char* expected;
    } cases[] = {{"99 RUB", A::StoreItemStatus::Actual, "99  \u20bd "},
                 {"RUB 5 RUB", A::StoreItemStatus::Actual, " 5  \u20bd "},
                 {"$1.99", A::StoreItemStatus::Actual, "$1.99"},
                 {"99 RUB", A::StoreItemStatus::Outdated, "$0.99"}};
    for (const auto& c : cases) {
        const auto item = Item("coins500");
        ASSERT_TRUE(item);
        item->localizedPrice = c.localized;
        item->status = c.status;
        EXPECT_EQ(service->GetPrice("coins500"), c.expected) << c.localized;
    }
    store->active = {Item("weekly")};
    // The {0} of the link in the record is filled with the product's full store name,
    // com.tobble.weekly, and not with the short id "weekly" used elsewhere here.
    EXPECT_EQ(service->GooglePlayStoreSubscriptionLink(), "https://store.example/subs?sku=com.tobble.weekly");
    store->active.clear();
    // With no active subscription the link is empty, so no half-filled address is handed out.
    EXPECT_EQ(service->GooglePlayStoreSubscriptionLink(), "");
}

TEST_F(PurchasesServiceTest, RecordChecks) {
    const struct {
        const char* json;
        const char* key;
    } cases[] = {{R"({"purchasesData": {"list": [{"key": "x", "value": [{"type": 9}]}]}})",
                  "purchasesData[x][0].type"},
                 {R"({"purchasesData": {"list": [{"key": "x", "value": [{"type": 0, "count": -1}]}]}})",
                  "purchasesData[x][0].count"},
                 {R"({"purchasesData": {"list": [{"key": "x", "value": [{"type": 2}]}]}})",
                  "purchasesData[x][0].weaponId"},
                 {R"({"yearlySubscriptionPurchaseId": "yearly"})", "buyInfoData"}};
    for (const auto& c : cases) {
        // All cases use the same resource name, so what is loaded under it has to go before the
        // next record can be read.
        engine::Resources::UnloadAll();
        WriteResource("Configs/Purchases", engine::Json::parse(c.json));
        try {
            engine::Resources::Load<D::PurchasesConfig>("Configs/Purchases");
            // Reached when the record was accepted, which is the failure here: loading is expected
            // to throw.
            ADD_FAILURE() << c.json;
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
        }
    }
}

// The same transaction delivered again (the store did not finish it) is not granted twice.
TEST_F(PurchasesServiceTest, DeliveredTransactionIsGrantedOnce) {
    Launch();
    store->Complete(Result("coins500", "same"));
    // True although nothing is added: the purchase has been granted, and false would make the
    // store keep it pending.
    EXPECT_TRUE(service->OnPurchaseComplete(Result("coins500", "same")));
    store->pending = {Result("coins500", "same")};
    service->CheckPendingItems();
    // Three deliveries of one transaction leave the doubled first grant of 1000; counting each of
    // them would give 1000 + 500 + 500 = 2000.
    EXPECT_EQ(Coins(), 1000.0f);
    EXPECT_EQ(store->confirmed.size(), 1u);
}

// A process killed after the grant and before the store finishes the transaction: the next start
// gets the same transaction delivered again and must not grant it twice.
TEST_F(PurchasesServiceTest, KillChild) {
    const char* dir = std::getenv(ChildDirVariable);
    // In an ordinary run the variable is not set and the test skips itself, as it would otherwise
    // kill the whole test process.
    if (dir == nullptr) {
        GTEST_SKIP() << "run by PurchasesServiceTest.KilledBetweenGrantAndFinish";
    }
    // SetUp pointed the paths at this process's own folder. They are moved to the parent's before
    // Launch, so that the grant is saved where the parent will look for it.
    engine::ApplicationPaths::SetPersistentDataPath((std::filesystem::path(dir) / "data").string());
    engine::ApplicationPaths::SetResourcesPath((std::filesystem::path(dir) / "res").string());
    Launch();
    // Grant, then die before the store hears the answer (the store's finish never happens).
    const bool accepted = service->OnPurchaseComplete(Result("coins500", "GPA.kill-1"));
    const std::string line = std::string(accepted ? "granted" : "refused") + "\n";
    // Written straight to the descriptor: text left in a stream buffer would be lost when the
    // process is killed in the next moment.
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, line.data(), line.size());
    // Removes the child's own folder, not the parent's. No TearDown or destructor runs after the
    // kill, so it has to be done here.
    std::filesystem::remove_all(root);
    ::kill(::getpid(), SIGKILL);
}

TEST_F(PurchasesServiceTest, KilledBetweenGrantAndFinish) {
    {
        // Starts this same test program again, limited to the child's test, and hands it the
        // parent's folder through the environment. The parent has not called Launch yet, so the
        // two do not work on the saved data at once.
        TobbleTestSupport::ChildProcess child(TobbleTestSupport::ChildProcess::SelfPath(),
                                              {"--gtest_filter=PurchasesServiceTest.KillChild"},
                                              {std::string(ChildDirVariable) + "=" + root.string()});
        std::optional<std::string> line;
        // Skips the test framework's own output. The loop also ends when the output does; line is
        // then empty and the next check fails instead of waiting for ever.
        while ((line = child.ReadLine()) && *line != "granted" && *line != "refused") {
        }
        EXPECT_EQ(line, std::optional<std::string>("granted"));
        const int status = child.Wait();
        // The signal number has a meaning just for a process ended by a signal, so this is checked
        // first. SIGKILL in the next check then rules out an ordinary crash.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    // The next start: the grant was saved with its transaction id.
    Launch();
    // The balance comes from the child's save: the first coin purchase, doubled to 1000.
    EXPECT_EQ(Coins(), 1000.0f);
    EXPECT_TRUE(Purchases()->IsTransactionGranted("GPA.kill-1"));
    // Plays the store's part after the restart: the unfinished transaction is delivered once more
    // under its old id.
    store->pending = {Result("coins500", "GPA.kill-1")};
    service->CheckPendingItems();
    EXPECT_EQ(Coins(), 1000.0f);
    // Confirmed without a second grant, so the store can finish the transaction at last.
    EXPECT_EQ(store->confirmed.size(), 1u);
    // A direct delivery after that is still answered true and still adds nothing, so the saved id
    // goes on guarding after the confirmation.
    EXPECT_TRUE(service->OnPurchaseComplete(Result("coins500", "GPA.kill-1")));
    EXPECT_EQ(Coins(), 1000.0f);
}

}  // namespace
}  // namespace PurchasesTests
