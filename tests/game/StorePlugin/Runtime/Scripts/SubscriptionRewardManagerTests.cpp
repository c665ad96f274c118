/*
 * Checks how many reward days a subscription yields and how a claim moves the stored last reward
 * date, against a clock that the tests move by hand. Each test builds on the started store:
 * Subscribe pushes made-up subscription info into a catalogue item, and the reward manager taken
 * from the store manager is then asked for its count. The last reward date is reached through
 * static functions, so tests can set or read it without a manager instance. The debug-build flag
 * is shared in the same way and switches the length of a reward day.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/StorePlugin/Runtime/Scripts/SubscriptionRewardManager.h"
#include "tests/game/StorePlugin/Runtime/Scripts/StoreFixture.h"

namespace StoreTesting {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using Modules::Store::SubscriptionRewardManager;

// Time stands still until a test writes to now. The fixture keeps the same shared pointer that it
// hands to StoreUtilities, so a later change of now is what the next CheckedDate() call returns.
class FixedClock final : public A::IServerTimeChecker {
public:
    DateTime CheckedDate() override { return now; }
    DateTime now;
};

class FixedSubscription final : public A::ISubscriptionInfo {
public:
    FixedSubscription(std::string id, DateTime bought, DateTime expires)
        : productId(std::move(id)), purchase(bought), expiration(expires) {}
    std::shared_ptr<A::IStoreItem> StoreItem() const override { return nullptr; }
    std::string ProductId() const override { return productId; }
    DateTime PurchaseDate() const override { return purchase; }
    DateTime ExpirationDate() const override { return expiration; }
    // The status flags are constants and ignore the dates: info whose expiration has already
    // passed still reports itself as subscribed and not expired.
    bool IsSubscribed() const override { return true; }
    bool IsExpired() const override { return false; }
    bool IsCancelled() const override { return false; }
    bool IsFreeTrial() const override { return false; }
    bool IsAutoRenewing() const override { return true; }
    TimeSpan RemainingTime() const override { return TimeSpan(); }
    std::string productId;
    DateTime purchase;
    DateTime expiration;
};

// A subscription item whose info the test sets.
class SubscriptionItem final : public Modules::Store::StoreItem {
public:
    SubscriptionItem(const std::string& id, A::IStoreManager& manager) : StoreItem(Settings(id), manager) {}
    static Modules::Store::StoreItemSettings Settings(const std::string& id) {
        Modules::Store::StoreItemSettings settings;
        settings.id = id;
        settings.itemType = engine::purchasing::ProductType::Subscription;
        return settings;
    }
};

class SubscriptionRewardManagerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The time is set before the clock is handed over, so no reader gets a default-constructed
        // date.
        clock->now = DateTime(2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc);
        Start();
        Modules::Store::StoreUtilities::SetServerTimeChecker(clock);
    }
    void TearDown() override {
        // The sandbox test turns this static flag on; left on, it would make later tests count
        // two-minute days.
        engine::Application::SetDebugBuild(false);
        StoreFixture::TearDown();
    }
    // Sets the weekly item's subscription to one bought `ago` before now, for `length`.
    void Subscribe(const std::string& id, TimeSpan ago, TimeSpan length) {
        // The cast to the concrete item gives access to InvokeDataReceived. The id must be in the
        // fixture's catalogue, because the result is used without a null check.
        const auto item = std::dynamic_pointer_cast<Modules::Store::StoreItem>(manager->GetStoreItem(id));
        const DateTime bought = clock->now - ago;
        item->InvokeDataReceived(item->Product(),
                                 std::make_shared<FixedSubscription>(id, bought, bought + length), nullptr);
    }
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
};

TEST_F(SubscriptionRewardManagerTest, FirstCountClaimAndTheNextDay) {
    // Bought 3 * 24 + 5 = 77 hours ago. The first count gives 4, one more than the 3 whole days.
    Subscribe("tobble.subscription.weekly", TimeSpan::FromHours(3 * 24 + 5), TimeSpan::FromDays(7));
    auto rewards = manager->SubscriptionRewardManager();
    EXPECT_EQ(rewards->SubscriptionDaysForReward(), 4);
    EXPECT_EQ(SubscriptionRewardManager::LastSubscriptionRewardDate(), clock->now - TimeSpan::FromHours(77));
    rewards->ClaimReward();
    // The claim moves the date on by 3 whole days, from 77 to 5 hours ago, not to now, so the
    // started day keeps its 5 hours.
    EXPECT_EQ(SubscriptionRewardManager::LastSubscriptionRewardDate(), clock->now - TimeSpan::FromHours(5));
    EXPECT_EQ(rewards->SubscriptionDaysForReward(), 0);
    EXPECT_FALSE(rewards->IsRewardPopupAvailable());
    // 5 + 19 = 24 hours since the stored date: exactly one day is already enough.
    clock->now = clock->now + TimeSpan::FromHours(19);
    EXPECT_EQ(rewards->SubscriptionDaysForReward(), 1);
    EXPECT_TRUE(rewards->IsRewardPopupAvailable());
}

TEST_F(SubscriptionRewardManagerTest, AChangedProductCountsWhatWasLeftOfTheOldOne) {
    // The old subscription ran out 3 days ago, 2 days after the last claim; the new product was
    // bought 3 days ago (carried by another catalogue item here).
    Subscribe("tobble.subscription.weekly", TimeSpan::FromDays(9), TimeSpan::FromDays(6));
    SubscriptionRewardManager::SetLastSubscriptionRewardDate(clock->now - TimeSpan::FromDays(5));
    const auto noads =
        std::dynamic_pointer_cast<Modules::Store::StoreItem>(manager->GetStoreItem("tobble.noads"));
    const DateTime bought = clock->now - TimeSpan::FromDays(3);
    noads->InvokeDataReceived(
        noads->Product(),
        std::make_shared<FixedSubscription>("other", bought, bought + TimeSpan::FromDays(30)), nullptr);
    // Expiry was 9 - 6 = 3 days ago, so 5 - 3 = 2 days of the old product are unclaimed. Both
    // parts are whole days and no extra first day is added.
    EXPECT_EQ(manager->SubscriptionRewardManager()->SubscriptionDaysForReward(), 2 + 3);
}

TEST_F(SubscriptionRewardManagerTest, SandboxCountsTwoWholeMinutesADay) {
    engine::Application::SetDebugBuild(true);
    // 7 minutes hold 3 whole two-minute days, and the first count again gives one more.
    Subscribe("tobble.subscription.weekly", TimeSpan::FromMinutes(7), TimeSpan::FromDays(7));
    auto rewards = manager->SubscriptionRewardManager();
    EXPECT_EQ(rewards->SubscriptionDaysForReward(), 4);
    // With a claim date set there is no extra day: 65 / 2 gives 32 and the odd minute is dropped.
    // The purchase moves to 70 minutes ago so that it lies before this claim.
    SubscriptionRewardManager::SetLastSubscriptionRewardDate(clock->now - TimeSpan::FromMinutes(65));
    Subscribe("tobble.subscription.weekly", TimeSpan::FromMinutes(70), TimeSpan::FromDays(7));
    EXPECT_EQ(rewards->SubscriptionDaysForReward(), 32);
}

TEST_F(SubscriptionRewardManagerTest, NoSubscriptionNoDaysAndAClaimJumpsToNow) {
    auto rewards = manager->SubscriptionRewardManager();
    EXPECT_EQ(rewards->SubscriptionDaysForReward(), 0);
    rewards->ClaimReward();
    EXPECT_EQ(SubscriptionRewardManager::LastSubscriptionRewardDate(), clock->now);
    EXPECT_EQ(rewards->SubscriptionDaysForReward(), 0);
    const auto item = manager->GetStoreItem("tobble.subscription.weekly");
    // Confirms the premise of the test: the item exists in the catalogue but has no subscription
    // info.
    ASSERT_EQ(item->SubscriptionInfo(), nullptr);
}

}  // namespace
}  // namespace StoreTesting
