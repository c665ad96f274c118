/*
 * Checks how the ad code's game facts follow the store and statistics managers, which may be
 * registered after the facts object exists. Reading a fact looks the manager up and, once it is
 * found, ties the object to its notifications. The tests therefore depend on order: register, read
 * once, then cause the change that should be relayed. The fixture counts relayed purchase updates
 * and collects relayed levels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/AdvertisingPlugin/Runtime/Scripts/Info/AdsNecessaryInfoServiceImplementation.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Statistics/StatisticsManager.h"
#include "tests/game/StorePlugin/Runtime/Scripts/StoreFixture.h"

namespace StoreTesting {
namespace {

using Modules::Advertising::AdsNecessaryInfoServiceImplementation;
using Modules::General::Services;

// The default game facts over the real store manager (on the desktop store) and statistics manager.
class AdsNecessaryInfoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Services::Reset();
        // Listening starts before a manager is registered, so a relay that began too early would
        // show up in the counters.
        info.OnPurchasesListUpdate().Add([this] { ++purchaseUpdates; });
        info.OnPlayerLevelUpdate().Add([this](int level) { levels.push_back(level); });
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the locator is emptied before the store fixture is taken down.
        Services::Reset();
        StoreFixture::TearDown();
    }
    void RegisterStore() { Services::CreateServiceSingleton<A::IStoreManager, StoreManager>(manager); }

    AdsNecessaryInfoServiceImplementation info{"tobble.noads"};
    int purchaseUpdates = 0;
    std::vector<int> levels;
};

TEST_F(AdsNecessaryInfoTest, WithoutTheManagersTheFactsAreFalseFalseAndMinusOne) {
    EXPECT_FALSE(info.IsSubscriptionActive());
    EXPECT_FALSE(info.IsNoAdsActive());
    EXPECT_FALSE(info.IsPersonalDataDeleted());
    EXPECT_EQ(info.CurrentPlayerLevel(), -1);
}

TEST_F(AdsNecessaryInfoTest, TheStoreManagerIsFoundOnTheFirstReadAfterItsRegistrationAndRelaysFromThen) {
    Start();
    EXPECT_FALSE(info.IsNoAdsActive());
    RegisterStore();
    // Registered but not yet read: this purchase is not relayed.
    Buy("tobble.noads");
    EXPECT_EQ(purchaseUpdates, 0);
    EXPECT_TRUE(info.IsNoAdsActive());
    EXPECT_FALSE(info.IsSubscriptionActive());

    Buy("tobble.subscription.weekly");
    EXPECT_EQ(purchaseUpdates, 1);
    EXPECT_TRUE(info.IsSubscriptionActive());
    // The relay does not take the purchase: it is finished because the buyer's callback granted it.
    EXPECT_EQ(TransactionState("tobble.subscription.weekly"), "finished");

    // With the stored key gone the fact turns false at once, so it follows the preferences rather
    // than a remembered answer.
    Modules::General::CustomPreferences::DeleteKey(ProductId("tobble.noads"));
    EXPECT_FALSE(info.IsNoAdsActive());
    bool restored = false;
    manager->RestorePurchases(engine::Delegate<void(const std::shared_ptr<A::IRestorePurchasesResult>&)>(
        [&](const auto&) { restored = true; }));
    ASSERT_TRUE(Until([&] { return restored; }));
    // One restore adds one update, 1 to 2, although two products were bought before it.
    EXPECT_EQ(purchaseUpdates, 2);
    EXPECT_TRUE(info.IsNoAdsActive());
}

TEST_F(AdsNecessaryInfoTest, LevelChangesOfTheStatisticsManagerAreRelayedWithTheLevelReadAgain) {
    auto statistics = std::make_shared<Modules::General::Statistics::StatisticsManager>();
    Services::CreateServiceSingleton<A::IStatisticsManager, Modules::General::Statistics::StatisticsManager>(
        statistics);
    statistics->SetCurrentLevelNumber(3);
    // Level 3 was set before the first read, so it is not relayed; the read below returns it and
    // starts the relay, and 4 and 7 then arrive in order.
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(info.CurrentPlayerLevel(), 3);
    statistics->SetCurrentLevelNumber(4);
    statistics->SetCurrentLevelNumber(7);
    EXPECT_EQ(levels, (std::vector<int>{4, 7}));
}

}  // namespace
}  // namespace StoreTesting
