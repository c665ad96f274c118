/*
 * Drives the subscription screen by clicks and checks what it asks to buy and when it hides.
 * OpenScreen builds the window, hands it the prices and a fake purchase request, then shows it.
 * The fake request logs each order and keeps its callback, so a test settles the purchase itself
 * by calling answer. Hides are read from the list kept by the fixture's popups object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Results/ResultContent.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Ui/Screens/Subscription/SubscriptionScreen.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"

namespace PopupsTests {
namespace {

using Ui::Screens::Subscription::SubscriptionScreen;

class SubscriptionScreenTest : public PopupsFixture {
protected:
    // The content and the window's path are in place before a test body runs, because OpenScreen
    // asks for the window by its type alone.
    void SetUp() override {
        PopupsFixture::SetUp();
        Content::ResultContent::Register();
        Content::ResultContent::RegisterSubscriptionSale();
        ui->popups->container.popupsContainer.Set(
            WindowType::Subscription,
            engine::AssetRef<engine::GameObject>(Content::ResultContent::SubscriptionScreenPath));
    }

    std::shared_ptr<SubscriptionScreen> OpenScreen() {
        auto screen = ui->popups->Get<SubscriptionScreen>(WindowType::Subscription);
        screen->SetPurchasesConfig(
            engine::Resources::Load<D::PurchasesConfig>("Configs/Economy/PurchasesConfig"));
        // Nothing is bought here: the order is logged as "id @ placement" and the callback is
        // parked. A second request overwrites the parked callback, so answer belongs to the latest
        // click.
        screen->SetPurchaseRequest(
            [this](const std::string& id, engine::Delegate<void(bool)> done, const std::string& placement) {
                purchases.push_back(id + " @ " + placement);
                answer = std::move(done);
            });
        // Shown only after the config and the request are set, so the screen has both before its
        // first frame.
        ui->popups->ShowPopup(screen, WindowType::None, 0.0f);
        Run(0.1);
        return screen;
    }
    bool FrameOn(const SubscriptionScreen& screen, int index) const {
        return screen.GetElement("_SubscriptionFrame" + std::to_string(index))->ActiveSelf();
    }

    std::vector<std::string> purchases;
    engine::Delegate<void(bool)> answer;
};

// Weekly at start; each plan button selects its frame and buys its own store item at the main-menu
// placement; a failed purchase leaves the screen open, a success closes it.
TEST_F(SubscriptionScreenTest, PlansMapToTheirStoreItems) {
    auto screen = OpenScreen();
    EXPECT_EQ(screen->SubscriptionType(), 1);
    EXPECT_TRUE(FrameOn(*screen, 1));
    EXPECT_FALSE(FrameOn(*screen, 0));
    EXPECT_EQ(TextOf(*screen, "_WeekCostText"), "P:tobble.subscription.weekly / week");
    EXPECT_EQ(TextOf(*screen, "_YearCostText"), "P:tobble.subscription.yearly / year");
    EXPECT_EQ(TextOf(*screen, "_MonthCostText"), "P:tobble.subscription.monthly / month");
    const struct {
        int index;
        const char* id;
    } rows[] = {{0, "tobble.subscription.yearly"},
                {1, "tobble.subscription.weekly"},
                {2, "tobble.subscription.monthly"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        // Emptied for each plan, so the exact comparison below also catches a click that orders
        // twice. The hides are not emptied and must stay empty through all three refusals.
        purchases.clear();
        Click(*screen, ("_SubscriptionImage" + std::to_string(row.index)).c_str());
        // Exactly one frame may be lit: for row 0, frame 0 is on and frames 1 and 2 are off.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(FrameOn(*screen, i), i == row.index);
        }
        Click(*screen, "_SubscribeButton");
        EXPECT_EQ(purchases, std::vector<std::string>{std::string(row.id) + " @ application_main_menu"});
        answer(false);
        EXPECT_TRUE(ui->popups->hides.empty());
    }
    // The refusals must leave the button working: it is pressed once more with the last row's plan
    // still selected.
    Click(*screen, "_SubscribeButton");
    answer(true);
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::Subscription});
}

TEST_F(SubscriptionScreenTest, CloseHidesAndUnwires) {
    auto screen = OpenScreen();
    Click(*screen, "_CloseButton");
    // The second click must do nothing: the list below holds one hide, not two.
    Click(*screen, "_CloseButton");
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::Subscription});
    Run(0.1);
    // Compares by the order of the enum, so Hidden and any state after it pass.
    EXPECT_GE(screen->CurrentState(), EffectGUIBehaviourState::Hidden);
}

}  // namespace
}  // namespace PopupsTests
