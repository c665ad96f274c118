#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/platform/purchasing/DesktopStore.h"
#include "engine/platform/system/Device.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "tests/support/BootedWindowFixture.h"

namespace StoreWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The stored pictures: References/<size>/<name>.png next to this file.
constexpr const char* References = TOBBLE_REFERENCES;
constexpr const char* StartPack = "tobble.startpack";

// The booted game in a window with its store up; the desktop store asks its own "Buy"/"Cancel"
// question (drawn by the phone's system dialogs) for every purchase, since nothing is scripted.
class StoreWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    static std::shared_ptr<Modules::General::Abstraction::IStoreManager> Store() {
        return Modules::General::Services::GetService<Modules::General::Abstraction::IStoreManager>();
    }
    static bool Visible(WindowType type) {
        const auto popup = Popups()->TryGetActivePopup(type);
        return popup && popup->CurrentState() == EffectGUIBehaviourState::Visible;
    }
    static float Coins() { return GameServicesHub::CurrencyService()->SmallTokenAmount(); }

    // Frames until the condition holds or the wall-clock seconds ran out: the desktop store answers
    // on its own thread.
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

    // Boots, closes what the launch opened, and brings the network and then the store up.
    void BootWithStore() {
        Boot();
        ASSERT_TRUE(
            RunUntil([] { return GameServicesHub::UiService() && GameServicesHub::CurrencyService(); }, 15.0))
            << "the start-up did not complete" << Journal();
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        const auto hud = [&screens] { return screens->ActiveScreenType() == WindowType::MainUi; };
        if (!RunUntil(hud, 2.0)) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        ASSERT_TRUE(RunUntil(hud, 2.0));
        ASSERT_TRUE(RunUntil(NoPopupsLeft, 5.0));
        Frames(30);
        ASSERT_TRUE(RunUntil(NoPopupsLeft, 5.0));
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
            Modules::Networking::NetworkStatus::ReachableViaWiFi);
        ASSERT_TRUE(RunUntilAnswered([] { return Store() && Store()->IsInitialized(); }, 10.0))
            << "the store did not start" << Journal();
    }

    // Opens the start pack's offer popup, taps its buy button and waits for the store's question,
    // drawn over the game with the loader under it.
    void AskToBuyTheStartPack() {
        Popups()->Show(WindowType::PackOffer, WindowType::None, 0.0f);
        ASSERT_TRUE(RunUntil([] { return Visible(WindowType::PackOffer); }, 2.0));
        ClickOn(*Popups()->TryGetActivePopup(WindowType::PackOffer), "_ApplyButton");
        ASSERT_TRUE(RunUntilAnswered([this] { return phone->Dialogs()->PopupObject() != nullptr; }, 10.0))
            << "the store asked nothing" << Journal();
        // The loader's fade and the dialog's first layout.
        Frames(30);
        ASSERT_NE(phone->Dialogs()->PopupObject(), nullptr);
        EXPECT_TRUE(Popups()->TryGetActivePopup(WindowType::LoaderPopup)) << "the loader waits under it";
    }

    // Clicks a button of the store's question ("Positive Button" is "Buy", "Negative Button" "Cancel").
    void ClickDialogButton(const std::string& name) {
        engine::GameObject* root = phone->Dialogs()->PopupObject();
        ASSERT_NE(root, nullptr);
        engine::Transform* found = root->GetTransform().Find("Panel/" + name);
        ASSERT_NE(found, nullptr) << name;
        engine::Vector3 corners[4];
        found->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        ClickAt({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    // The store's state of the latest transaction of an item ("finished" once the game granted it).
    std::string TransactionState(const std::string& itemId) const {
        std::string state;
        const std::string suffix = ".iap." + itemId;
        for (const auto& transaction : phone->Store()->Transactions()) {
            if (transaction.productId.size() >= suffix.size() &&
                transaction.productId.compare(transaction.productId.size() - suffix.size(), suffix.size(),
                                              suffix) == 0) {
                state = transaction.state;
            }
        }
        return state;
    }

    // The picture shows the popups over the dimmed stage: neither the arena (its resting place
    // differs between build presets) nor the HUD (its own issue's windows) is drawn.
    static void ShootOnlyThePopups() {
        HideTheArena();
        ShowTheHud(false);
        Frame();
    }
};

// The store's question over the offer and the loader, as the player sees it; "Buy" closes the
// question and the loader, the pack's coins arrive once and the store finishes the transaction.
TEST_P(StoreWindowTest, BuyInTheStoresQuestionGrantsThePack) {
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    const float before = Coins();
    AskToBuyTheStartPack();
    if (HasFatalFailure()) {
        return;
    }
    ShootOnlyThePopups();
    EXPECT_TRUE(MatchesReference(References, "StoreQuestion"));

    ClickDialogButton("Positive Button");
    ASSERT_TRUE(RunUntilAnswered([before] { return Coins() >= before + 500.0f; }, 10.0))
        << "no coins" << Journal();
    ASSERT_TRUE(RunUntil([] { return !Popups()->TryGetActivePopup(WindowType::LoaderPopup); }, 2.0))
        << "the loader closed";
    Frames(30);
    EXPECT_EQ(phone->Dialogs()->PopupObject(), nullptr);
    EXPECT_FLOAT_EQ(Coins(), before + 500.0f) << "the pack's 500 coins, granted once";
    EXPECT_EQ(TransactionState(StartPack), "finished");
    EXPECT_TRUE(Store()->PendingPurchases().empty());
}

// "Cancel" closes the question and the loader and changes nothing.
TEST_P(StoreWindowTest, CancelInTheStoresQuestionChangesNothing) {
    BootWithStore();
    if (HasFatalFailure()) {
        return;
    }
    const float before = Coins();
    AskToBuyTheStartPack();
    if (HasFatalFailure()) {
        return;
    }
    ClickDialogButton("Negative Button");
    ASSERT_TRUE(RunUntilAnswered([] { return !Popups()->TryGetActivePopup(WindowType::LoaderPopup); }, 10.0))
        << "the loader closed" << Journal();
    Frames(30);
    EXPECT_EQ(phone->Dialogs()->PopupObject(), nullptr);
    EXPECT_FLOAT_EQ(Coins(), before);
    EXPECT_EQ(TransactionState(StartPack), "");
    EXPECT_TRUE(Store()->PendingPurchases().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, StoreWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace StoreWindowTests
