#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/Builders/Results/ResultContent.h"
#include "game/Scripts/Ui/Popups/SubscriptionReward/SubscriptionRewardPopup.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"

namespace PopupsTests {
namespace {

using Ui::Popups::SubscriptionReward::SubscriptionRewardPopup;

class SubscriptionRewardPopupTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        Content::ResultContent::Register();
        ui->popups->container.popupsContainer.Set(
            WindowType::SubscriptionRewardPopup,
            engine::AssetRef<engine::GameObject>(Content::ResultContent::SubscriptionRewardPopupPath));
    }
};

// The labels show what was counted at creation; the claim pays it, closes the popup, and a second tap
// while it closes neither pays nor closes again. The background takes no tap.
TEST_F(SubscriptionRewardPopupTest, ClaimPaysWhatTheLabelsShowOnce) {
    currency->soft = 10.0f;
    auto popup = Open<SubscriptionRewardPopup>(WindowType::SubscriptionRewardPopup);
    ASSERT_TRUE(popup);
    Run(0.5);
    const auto [coins, gems] = popup->CoinsGemsCount();
    EXPECT_EQ(TextOf(*popup, "_CoinsCountLabel"), "+" + std::to_string(coins));
    EXPECT_EQ(TextOf(*popup, "_GemsCountLabel"), "+" + std::to_string(gems));
    engine::Button* background = nullptr;
    EXPECT_FALSE(popup->TryGetElementComponent("_Background", background) && background != nullptr);
    Click(*popup, "_ClaimButton");
    Click(*popup, "_ClaimButton");
    EXPECT_FLOAT_EQ(currency->soft, 10.0f + static_cast<float>(coins));
    EXPECT_FLOAT_EQ(currency->hard, static_cast<float>(gems));
    EXPECT_EQ(
        std::count(ui->popups->hides.begin(), ui->popups->hides.end(), WindowType::SubscriptionRewardPopup),
        1);
    Run(0.5);
    EXPECT_GE(popup->CurrentState(), EffectGUIBehaviourState::Hidden);
}

}  // namespace
}  // namespace PopupsTests
