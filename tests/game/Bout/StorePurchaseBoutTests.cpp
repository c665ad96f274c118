#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/Json.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/purchasing/DesktopStore.h"
#include "engine/storage/File.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseItemResult.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/Scenes/GameSceneView.h"
#include "game/Scripts/Purchases/PurchasesService.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PackOfferPopup.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/StorePlugin/Runtime/Scripts/StoreManager.h"
#include "tests/game/Bout/BootedGameFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedClockOffset.h"

namespace BoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Ui::UiManager::WindowType;

constexpr const char* KillFolderVariable = "TOBBLE_BOUT_KILL_DIR";
constexpr const char* SubscribeFolderVariable = "TOBBLE_BOUT_SUBSCRIBE_DIR";

// A later launch at level index 5, where the rules allow banners and interstitials.
constexpr const char* FifthLevel =
    R"({"SubscriptionModel":{"LastSubscriptionRewardTime":"0001-01-01T00:00:00",)"
    R"("StartSubscriptionShown":true,"WasSubscribed":false},"CurrentLevel":{"CurrentLevelIndex":5}})";

// The booted game with its store: the network comes up after the start-up, the store manager
// starts at that change, and the desktop store approves every purchase at once.
class StorePurchaseBoutTest : public BootedGameFixture {
protected:
    static std::shared_ptr<Modules::General::Abstraction::IStoreManager> Store() {
        return Modules::General::Services::GetService<Modules::General::Abstraction::IStoreManager>();
    }
    static float Coins() { return GameServicesHub::CurrencyService()->SmallTokenAmount(); }

    // Frames until the condition holds or the wall-clock seconds ran out: the desktop store answers
    // on its own thread, which a busy machine may hold back for longer than the frames take.
    static bool RunUntilAnswered(const std::function<bool()>& done, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Boots, closes what a player would close before playing, and brings the network and the store up.
    void BootWithStore() {
        BootToHud();
        if (HasFatalFailure()) {
            return;
        }
        const auto ready = [] {
            if (Popups()->CountOfActivePopups() > 0) {
                Popups()->HideAllActivePopups();
            }
            return Popups()->CountOfActivePopups() == 0;
        };
        // A later launch's warning, subscription window and sale follow one another.
        ASSERT_TRUE(RunUntil(ready, 5.0));
        Frames(30);
        ASSERT_TRUE(RunUntil(ready, 5.0));
        BringTheStoreUp();
    }

    // Boots until the HUD is the screen: the first-start screen makes way for it as its close would.
    static void BootToHud() {
        Boot();
        ASSERT_TRUE(
            RunUntil([] { return GameServicesHub::UiService() && GameServicesHub::CurrencyService(); }, 10.0))
            << "the start-up did not complete";
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        ASSERT_NE(screens, nullptr);
        const auto hud = [&screens] { return screens->ActiveScreenType() == WindowType::MainUi; };
        if (!RunUntil(hud, 2.0) && screens->ActiveScreenType() == WindowType::FirstStartSubscription) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        // A later launch shows the HUD once its start windows are closed.
        for (int i = 0; i < 10 && !RunUntil(hud, 0.5); ++i) {
            if (Popups()->CountOfActivePopups() > 0) {
                Popups()->HideAllActivePopups();
            }
        }
        ASSERT_TRUE(hud()) << "screen " << static_cast<int>(screens->ActiveScreenType());
    }

    // The network comes up and the store manager, waiting for it, starts.
    static void BringTheStoreUp() {
        const auto store = std::dynamic_pointer_cast<Modules::Store::StoreManager>(Store());
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->IsInitialized()) << "offline at start";
        EXPECT_TRUE(store->IsWaitingForNetwork());
        NetworkUp();
        ASSERT_TRUE(RunUntilAnswered([] { return Store()->IsInitialized(); }, 10.0))
            << "the store did not start";
    }

    // The player file of a later launch, written before the boot.
    void PresetPlayerFile(const char* json) const {
        std::filesystem::create_directories(folder / "data");
        engine::File::WriteAllText((folder / "data" / "Player.json").string(), json);
    }

    // The view of the scene "Game", once the start-up asked it to initialise.
    static Game::Scenes::GameSceneView* SceneView() {
        const auto scenes = GameServicesHub::SceneService();
        const auto data = scenes ? scenes->GetSceneData("Game") : nullptr;
        return data ? dynamic_cast<Game::Scenes::GameSceneView*>(data->sceneBaseView.Get()) : nullptr;
    }

    // Makes the phone again over another data folder, as a launch on that folder would find it.
    void UseDataFolder(const std::filesystem::path& data) {
        engine::ApplicationPaths::SetPersistentDataPath(data.string());
        MakePhone();
    }

    // Opens the offer popup, approves the next purchase at the store and taps the popup's buy button.
    void BuyFromOffer(WindowType offer) {
        Popups()->Show(offer, WindowType::None, 0.0f);
        ASSERT_TRUE(RunUntil([offer] { return Visible(offer); }, 1.0));
        phone->Store()->ScriptPurchase(engine::purchasing::PurchaseOutcome::Approve);
        TapOn(*Popups()->TryGetActivePopup(offer), "_ApplyButton");
    }

    // The store's state of the latest transaction of an item ("finished" once the game granted it).
    std::string TransactionState(const std::string& itemId) const {
        std::string state;
        for (const auto& transaction : phone->Store()->Transactions()) {
            const std::string suffix = ".iap." + itemId;
            if (transaction.productId.size() >= suffix.size() &&
                transaction.productId.compare(transaction.productId.size() - suffix.size(), suffix.size(),
                                              suffix) == 0) {
                state = transaction.state;
            }
        }
        return state;
    }
};

// The start pack from its offer popup: the store approves, the loader closes, the pack's coins
// arrive once and the store is told the purchase was granted (it finishes the transaction).
TEST_F(StorePurchaseBoutTest, APackBoughtFromItsOfferPopupGrantsItsCoinsOnceAndFinishesAtTheStore) {
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    const float before = Coins();
    BuyFromOffer(WindowType::PackOffer);
    ASSERT_TRUE(RunUntilAnswered([before] { return Coins() >= before + 500.0f; }, 10.0)) << "no coins";
    Frames(30);
    EXPECT_FLOAT_EQ(Coins(), before + 500.0f) << "the pack's 500 coins, granted once";
    EXPECT_FALSE(Popups()->TryGetActivePopup(WindowType::LoaderPopup)) << "the loader closed";
    EXPECT_EQ(TransactionState("tobble.startpack"), "finished");
    EXPECT_TRUE(Store()->PendingPurchases().empty());
}

// Headless, an unscripted purchase asks its "Buy"/"Cancel" question on the recorded dialogs, never on
// a drawn one that nobody could press: a cancel there fails the purchase, a "Buy" grants it.
TEST_F(StorePurchaseBoutTest, AnUnscriptedPurchaseAsksOnTheRecordedDialogs) {
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    const auto purchases = GameServicesHub::PurchasesService();
    ASSERT_TRUE(purchases && phone->RecordedDialogs());
    const auto& recorded = *phone->RecordedDialogs();
    for (const bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "buy" : "cancel");
        const float before = Coins();
        bool answered = false;
        bool granted = false;
        purchases->PurchaseItem("tobble.coins500", engine::Delegate<void(bool)>([&](bool ok) {
                                    answered = true;
                                    granted = ok;
                                }),
                                "bank");
        ASSERT_TRUE(RunUntilAnswered([&recorded] { return recorded.CurrentPopup().has_value(); }, 10.0));
        EXPECT_EQ(recorded.CurrentPopup()->title, "Confirm purchase");
        EXPECT_EQ(phone->Dialogs()->PopupObject(), nullptr) << "nothing drawn";
        ASSERT_TRUE(phone->RecordedDialogs()->Press(buy ? engine::SystemPopupRequest::Positive
                                                        : engine::SystemPopupRequest::Negative));
        ASSERT_TRUE(RunUntilAnswered([&answered] { return answered; }, 10.0));
        EXPECT_EQ(granted, buy);
        EXPECT_EQ(Coins() > before, buy);
    }
}

// The coin pack of the bank cards is doubled the first time only.
TEST_F(StorePurchaseBoutTest, TheFirstCoinPackIsDoubled) {
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    const auto purchases = GameServicesHub::PurchasesService();
    ASSERT_NE(purchases, nullptr);
    for (const float expected : {1000.0f, 500.0f}) {
        const float before = Coins();
        bool answered = false;
        bool granted = false;
        phone->Store()->ScriptPurchase(engine::purchasing::PurchaseOutcome::Approve);
        purchases->PurchaseItem("tobble.coins500", engine::Delegate<void(bool)>([&](bool ok) {
                                    answered = true;
                                    granted = ok;
                                }),
                                "bank");
        ASSERT_TRUE(RunUntilAnswered([&answered] { return answered; }, 10.0));
        EXPECT_TRUE(granted);
        EXPECT_FLOAT_EQ(Coins() - before, expected);
        EXPECT_EQ(TransactionState("tobble.coins500"), "finished");
    }
}

// No-ads from its offer popup closes the popup and takes the ads away: at level index 5 the
// interstitial after a result and the HUD's banner are there before the purchase and not after it,
// and the camera no longer lowers its aim for a banner.
TEST_F(StorePurchaseBoutTest, NoAdsBoughtFromItsOfferPopupTakesTheAdsAndTheBannerRoomAway) {
    using Modules::General::Abstraction::AdModule;
    PresetPlayerFile(FifthLevel);
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    const auto ads = GameServicesHub::AdvertisingManager();
    ASSERT_NE(ads, nullptr);
    const auto interstitial = [&ads] {
        return ads->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "AfterResult", {});
    };
    const auto banner = [&ads] {
        return ads->IsAdModuleByPlacementAvailable(AdModule::Banner, "Default", {});
    };
    // The ads failed to load offline; the retries after the network came up fill them.
    ASSERT_TRUE(RunUntil([&] { return interstitial() && banner(); }, 70.0))
        << "interstitial " << interstitial() << ", banner " << banner();
    auto* view = SceneView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->CameraController(), nullptr);
    EXPECT_FLOAT_EQ(view->CameraController()->Offset().y, -3.0f) << "room for the banner";
    EXPECT_TRUE(Ui::Screens::Main::MainUi::BannersMayShow());

    BuyFromOffer(WindowType::NoAdsOffer);
    ASSERT_TRUE(RunUntilAnswered([] { return GameServicesHub::PurchasesService()->IsNoAdsBought(); }, 10.0));
    EXPECT_TRUE(RunUntil([] { return !Popups()->TryGetActivePopup(WindowType::NoAdsOffer); }, 2.0));
    Frames(10);
    EXPECT_FALSE(Ui::Screens::Main::MainUi::BannersMayShow());
    EXPECT_FALSE(interstitial()) << "no interstitial after a result";
    EXPECT_FALSE(banner()) << "no banner on the HUD";
    EXPECT_FLOAT_EQ(view->CameraController()->Offset().y, 0.0f) << "no room kept for a banner";
    EXPECT_EQ(TransactionState("tobble.noads"), "finished");
}

// A start offer of the master pack (a content where the start pack is complete and the master pack
// is due at the first level) opens the pack popup for the master pack, which sells it.
TEST_F(StorePurchaseBoutTest, AMasterPackOfferAtStartSellsTheMasterPack) {
    const std::filesystem::path resources = folder / "resources";
    std::filesystem::copy(TOBBLE_RESOURCES, resources, std::filesystem::copy_options::recursive);
    const std::string offersPath =
        (resources / "Configs" / "Economy" / "OffersConfigsContainer.json").string();
    engine::Json offers = engine::Json::parse(engine::File::ReadAllText(offersPath));
    for (auto& entry : offers["OfferConfigs"]["list"]) {
        auto& config = entry["value"];
        if (entry["key"] == 5) {
            config["WeaponPackDataList"] = engine::Json::array();
        } else if (entry["key"] == 6) {
            config["CanShowOnStart"] = true;
            config["ResultScreenKoRequirements"] = engine::Json::array({0});
            config["Priority"] = 0;
        }
    }
    engine::File::WriteAllText(offersPath, offers.dump(2));
    engine::ApplicationPaths::SetResourcesPath(resources.string());

    BootToHud();
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(RunUntil([] { return Visible(WindowType::PackOffer); }, 3.0)) << "no start offer";
    const auto pack = std::dynamic_pointer_cast<Ui::Popups::OfferPopups::PackOfferPopup>(
        Popups()->TryGetActivePopup(WindowType::PackOffer));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->OfferType(), Game::BusinessLogic::Models::OfferType::MasterPackOffer);
    BringTheStoreUp();
    if (HasFatalFailure()) {
        return;
    }
    phone->Store()->ScriptPurchase(engine::purchasing::PurchaseOutcome::Approve);
    TapOn(*pack, "_ApplyButton");
    ASSERT_TRUE(
        RunUntilAnswered([this] { return TransactionState("tobble.masterpack") == "finished"; }, 10.0))
        << "sold: " << phone->Store()->Transactions().size() << " transactions";
    EXPECT_EQ(TransactionState("tobble.startpack"), "");
}

// Run by ASubscriptionBoughtDaysAgoOffersItsRewardWhenTheStoreStartsAfterTheLaunch: buys the
// monthly subscription on a clock set three days back and ends normally.
TEST_F(StorePurchaseBoutTest, SubscribeChild) {
    const char* dir = std::getenv(SubscribeFolderVariable);
    if (dir == nullptr) {
        GTEST_SKIP()
            << "run by "
               "StorePurchaseBoutTest.ASubscriptionBoughtDaysAgoOffersItsRewardWhenTheStoreStartsAfterTheLa"
               "unch";
    }
    tobble::testing::ScopedClockOffset threeDaysBack(engine::TimeSpan::FromDays(-3));
    UseDataFolder(dir);
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    bool granted = false;
    bool answered = false;
    phone->Store()->ScriptPurchase(engine::purchasing::PurchaseOutcome::Approve);
    GameServicesHub::PurchasesService()->PurchaseItem("tobble.subscription.monthly",
                                                      engine::Delegate<void(bool)>([&](bool ok) {
                                                          answered = true;
                                                          granted = ok;
                                                      }),
                                                      "application_main_menu");
    ASSERT_TRUE(RunUntilAnswered([&answered] { return answered; }, 10.0));
    ASSERT_TRUE(granted);
    Frames(30);
}

// A later launch with a subscription bought three days ago and a store that starts only after the
// launch flow: the reward popup is not due at the launch (the store cannot tell yet), and comes
// once the store is up.
TEST_F(StorePurchaseBoutTest, ASubscriptionBoughtDaysAgoOffersItsRewardWhenTheStoreStartsAfterTheLaunch) {
    const std::filesystem::path shared = folder / "subscribed";
    std::filesystem::create_directories(shared);
    {
        TobbleTestSupport::ChildProcess child(TobbleTestSupport::ChildProcess::SelfPath(),
                                              {"--gtest_filter=StorePurchaseBoutTest.SubscribeChild"},
                                              {std::string(SubscribeFolderVariable) + "=" + shared.string()});
        while (child.ReadLine(std::chrono::seconds(120))) {
        }
        const int status = child.Wait();
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the child did not subscribe";
    }
    UseDataFolder(shared);
    ASSERT_EQ(TransactionState("tobble.subscription.monthly"), "finished");
    BootToHud();
    if (HasFatalFailure()) {
        return;
    }
    const auto ready = [] {
        if (Popups()->CountOfActivePopups() > 0 &&
            !Popups()->TryGetActivePopup(WindowType::SubscriptionRewardPopup)) {
            Popups()->HideAllActivePopups();
        }
        return Popups()->CountOfActivePopups() == 0;
    };
    ASSERT_TRUE(RunUntil(ready, 5.0));
    EXPECT_FALSE(Popups()->TryGetActivePopup(WindowType::SubscriptionRewardPopup))
        << "not due before the store";
    BringTheStoreUp();
    if (HasFatalFailure()) {
        return;
    }
    // The purchases service reports itself initialised a few seconds after the store.
    EXPECT_TRUE(RunUntil([] { return Visible(WindowType::SubscriptionRewardPopup); }, 15.0))
        << "no reward popup once the store is up";
}

// Run by AProcessKilledBetweenApprovalAndGrantIsGrantedOnceAtTheNextLaunch: buys the coin pack and
// dies once the store approved it, before the game hears of it (the item's own event comes first).
TEST_F(StorePurchaseBoutTest, KillChild) {
    const char* dir = std::getenv(KillFolderVariable);
    if (dir == nullptr) {
        GTEST_SKIP()
            << "run by "
               "StorePurchaseBoutTest.AProcessKilledBetweenApprovalAndGrantIsGrantedOnceAtTheNextLaunch";
    }
    UseDataFolder(dir);
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    const std::string coins = "coins " + std::to_string(static_cast<long>(Coins())) + "\n";
    [[maybe_unused]] auto written = ::write(STDOUT_FILENO, coins.data(), coins.size());
    const auto item = Store()->GetStoreItem("tobble.coins500");
    ASSERT_NE(item, nullptr);
    item->PurchaseComplete().Add(
        [](const std::shared_ptr<Modules::General::Abstraction::IPurchaseItemResult>&) {
            const std::string line = "approved\n";
            [[maybe_unused]] auto done = ::write(STDOUT_FILENO, line.data(), line.size());
            ::kill(::getpid(), SIGKILL);
        });
    phone->Store()->ScriptPurchase(engine::purchasing::PurchaseOutcome::Approve);
    GameServicesHub::PurchasesService()->PurchaseItem("tobble.coins500", {}, "bank");
    RunUntilAnswered([] { return false; }, 10.0);
    ADD_FAILURE() << "the purchase was not delivered";
}

// The store kept the approved purchase open; the next launch gets it delivered again and grants it
// once (doubled, as the first coin pack), and the store finishes it.
TEST_F(StorePurchaseBoutTest, AProcessKilledBetweenApprovalAndGrantIsGrantedOnceAtTheNextLaunch) {
    const std::filesystem::path shared = folder / "killed";
    std::filesystem::create_directories(shared);
    std::optional<long> coinsBefore;
    {
        TobbleTestSupport::ChildProcess child(TobbleTestSupport::ChildProcess::SelfPath(),
                                              {"--gtest_filter=StorePurchaseBoutTest.KillChild"},
                                              {std::string(KillFolderVariable) + "=" + shared.string()});
        bool approved = false;
        while (const auto line = child.ReadLine(std::chrono::seconds(60))) {
            if (*line == "approved") {
                approved = true;
                break;
            }
            if (line->rfind("coins ", 0) == 0) {
                coinsBefore = std::stol(line->substr(6));
            }
        }
        EXPECT_TRUE(approved) << "the child did not reach the approval";
        const int status = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    ASSERT_TRUE(coinsBefore.has_value());
    UseDataFolder(shared);
    EXPECT_EQ(TransactionState("tobble.coins500"), "pending") << "approved, never finished";
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    const float expected = static_cast<float>(*coinsBefore) + 1000.0f;
    ASSERT_TRUE(RunUntilAnswered([expected] { return Coins() >= expected; }, 10.0)) << "not granted";
    Frames(120);
    EXPECT_FLOAT_EQ(Coins(), expected) << "granted once";
    EXPECT_EQ(TransactionState("tobble.coins500"), "finished");
    EXPECT_TRUE(Store()->PendingPurchases().empty());
}

// The start-up asks the Android side for its promo links once, and the offer service reads the
// live unit the desktop phone set: the social offers have a page to show.
TEST_F(StorePurchaseBoutTest, TheStartUpFetchesThePromoLinksAndTheOffersSeeTheLiveUnit) {
    const auto requests = [] {
        return engine::JavaVm::Instance()
            .CallsOf(Modules::PromoFetch::ZkPromoFetchManager::METHOD_LINKS_REQUEST)
            .size();
    };
    const std::size_t before = requests();
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameServicesHub::OfferService() != nullptr; }, 10.0));
    ASSERT_TRUE(RunUntil([] { return Modules::PromoFetch::ZkPromoFetchManager::IsInitialized(); }, 10.0));
    Frames(30);
    EXPECT_EQ(requests(), before + 1) << "once per run";
    const auto offers = GameServicesHub::OfferService();
    EXPECT_EQ(offers->ActivePromoUrl(Game::GameServices::OfferServices::OfferService::PromoPlacement),
              "https://social.tobble.invalid/follow");
    phone->Android().Peripherals().SetActivePromoUnit(std::nullopt);
    EXPECT_EQ(offers->ActivePromoUrl(Game::GameServices::OfferServices::OfferService::PromoPlacement), "");
}

}  // namespace
}  // namespace BoutTests
