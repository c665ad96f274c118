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

#include "engine/input/Input.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/purchasing/DesktopStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseItemResult.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Purchases/PurchasesService.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/StorePlugin/Runtime/Scripts/StoreManager.h"
#include "tests/game/Bout/BootedGameFixture.h"
#include "tests/support/ChildProcess.h"

namespace BoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

constexpr const char* KillFolderVariable = "TOBBLE_BOUT_KILL_DIR";

// The booted game with its store: the network comes up after the start-up, the store manager
// starts at that change, and the desktop store approves every purchase at once.
class StorePurchaseBoutTest : public BootedGameFixture {
protected:
    static std::shared_ptr<Ui::UiManager::IUiPopupManager> Popups() {
        return GameServicesHub::UiService()->PopupManager();
    }
    static std::shared_ptr<Modules::General::Abstraction::IStoreManager> Store() {
        return Modules::General::Services::GetService<Modules::General::Abstraction::IStoreManager>();
    }
    static bool Visible(WindowType type) {
        const auto popup = Popups()->TryGetActivePopup(type);
        return popup && popup->CurrentState() == EffectGUIBehaviourState::Visible;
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
        Boot();
        ASSERT_TRUE(
            RunUntil([] { return GameServicesHub::UiService() && GameServicesHub::CurrencyService(); }, 10.0))
            << "the start-up did not complete";
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        ASSERT_NE(screens, nullptr);
        const auto hud = [&screens] { return screens->ActiveScreenType() == WindowType::MainUi; };
        // The first-start screen (or, at a later launch, a start screen) makes way for the HUD.
        if (!RunUntil(hud, 2.0)) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        ASSERT_TRUE(RunUntil(hud, 2.0)) << "screen " << static_cast<int>(screens->ActiveScreenType());
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        ASSERT_TRUE(RunUntil([] { return Popups()->CountOfActivePopups() == 0; }, 2.0));
        ASSERT_NE(Store(), nullptr);
        EXPECT_FALSE(Store()->IsInitialized()) << "offline at start";
        EXPECT_TRUE(static_cast<const Modules::Store::StoreManager&>(*Store()).IsWaitingForNetwork());
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
            Modules::Networking::NetworkStatus::ReachableViaWiFi);
        ASSERT_TRUE(RunUntilAnswered([] { return Store()->IsInitialized(); }, 10.0))
            << "the store did not start";
    }

    // Makes the phone again over another data folder, as a launch on that folder would find it.
    void UseDataFolder(const std::filesystem::path& data) {
        Modules::General::Notifications::AppNotificationManager::SetPlatform(nullptr);
        phone.reset();
        engine::ApplicationPaths::SetPersistentDataPath(data.string());
        phone = std::make_unique<tobble::DesktopPhone>(true);
        Modules::General::Notifications::AppNotificationManager::SetPlatform(phone->Notifications());
        Modules::General::AndroidManifestSettings::Apply([this](const std::string& key, int value) {
            phone->Android().Utilities().SetMetaDataInt(key, value);
        });
    }

    // A tap of finger 0 at the centre of a window element, through the camera of the window canvases.
    static void TapOn(const Ui::UiManager::EffectGuiBehaviour& window, const char* element) {
        const engine::GameObject* found = window.GetElement(element);
        ASSERT_NE(found, nullptr) << element;
        engine::Vector3 corners[4];
        found->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::GameObject* eye = engine::GameObject::Find("UiCamera");
        ASSERT_NE(eye, nullptr);
        const engine::Vector3 at =
            eye->GetComponent<engine::Camera>()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        engine::Input::FingerDown(0, {at.x, at.y});
        Frames(2);
        engine::Input::FingerUp(0, {at.x, at.y});
        Frames(2);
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

// No-ads from its offer popup closes the popup and takes the banner away.
TEST_F(StorePurchaseBoutTest, NoAdsBoughtFromItsOfferPopupRemovesTheBanner) {
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_TRUE(Ui::Screens::Main::MainUi::BannersMayShow());
    BuyFromOffer(WindowType::NoAdsOffer);
    ASSERT_TRUE(RunUntilAnswered([] { return GameServicesHub::PurchasesService()->IsNoAdsBought(); }, 10.0));
    EXPECT_TRUE(RunUntil([] { return !Popups()->TryGetActivePopup(WindowType::NoAdsOffer); }, 2.0));
    EXPECT_FALSE(Ui::Screens::Main::MainUi::BannersMayShow());
    const auto ads = GameServicesHub::AdvertisingManager();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(
        ads->IsAdModuleByPlacementAvailable(Modules::General::Abstraction::AdModule::Banner, "banner", {}));
    EXPECT_EQ(TransactionState("tobble.noads"), "finished");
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
