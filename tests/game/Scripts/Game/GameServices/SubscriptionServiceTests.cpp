#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BuildEnvironment/BuildEnvironmentService.h"
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SocialNetService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "tests/game/Scripts/Game/GameServices/MetaServiceStandIns.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Game::BusinessLogic::Models::SubscriptionModel;
using Game::GameServices::SubscriptionServices::SubscriptionService;
using Modules::General::Services;
namespace A = Modules::General::Abstraction;

// All times are offsets from this fixed moment, so no result depends on the real clock.
const DateTime Noon(2026, 3, 10, 12, 0, 0);

DateTime DaysFromNoon(double days) {
    return Noon + TimeSpan::FromDays(days);
}

class SubscriptionServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Basement::GameState::Forget();
        clock->now = Noon;
        context->Put<SubscriptionModel>("SubscriptionModel", model);
        Services::CreateServiceSingleton<A::IStoreManager, MetaStandIns::Store>(store);
        Services::CreateServiceSingleton<A::IServerTimeChecker, MetaStandIns::Clock>(clock);
        Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService, MetaStandIns::Context>(
            context);
    }
    void TearDown() override { Basement::GameState::Forget(); }

    std::shared_ptr<MetaStandIns::Store> store = std::make_shared<MetaStandIns::Store>();
    std::shared_ptr<MetaStandIns::Clock> clock = std::make_shared<MetaStandIns::Clock>();
    std::shared_ptr<MetaStandIns::Context> context = std::make_shared<MetaStandIns::Context>();
    std::shared_ptr<SubscriptionModel> model = std::make_shared<SubscriptionModel>();
    SubscriptionService service;
};

// With no claim yet, the day of purchase counts too: bought 3 days ago gives 4. After a claim,
// only the whole days since then count: the half day in "claimed today" moves the clock to
// midnight, a new date, and still gives 0. For the expired product, the claim at -15 and the
// expiration at -10 give 5, while a claim at -5 lies after the expiration and gives 0.
TEST_F(SubscriptionServiceTest, RewardDaysFollowTheClaimsAndTheSubscriptions) {
    struct Product {
        const char* id;
        double bought;   // days from noon
        double expires;  // days from noon
    };
    struct Case {
        const char* name;
        std::vector<Product> products;
        double lastClaim;  // days from noon; NaN: never claimed
        bool active;
        bool sandbox;
        double now;  // days from noon
        int expected;
    };
    // NaN is not equal even to itself, so the loop has to test for it with isnan.
    const double never = std::nan("");
    const Case cases[] = {
        {"first reward, bought three days ago", {{"month", -3, 27}}, never, true, false, 0, 4},
        {"first reward without a subscription", {}, never, true, false, 0, 0},
        {"claimed yesterday, same product", {{"month", -3, 27}}, -1, true, false, 0, 1},
        {"claimed today", {{"month", -3, 27}}, 0, true, false, 0.5, 0},
        // Two days left on the old product at the claim, bought the new one a day ago.
        {"changed product", {{"week", -5, 1.0}, {"month", -1, 29}}, 0.25, true, false, 1.25, 3},
        // Expired five days ago: counted up to the expiration only.
        {"expired", {{"month", -40, -10}}, -15, false, false, 0, 5},
        {"nothing valid now", {{"month", -40, -10}}, -5, true, false, 0, 0},
        // Sandbox: whole minutes, not the minutes component (which would give 10 for 70 minutes).
        {"sandbox minutes", {{"month", -1, 29}}, -70.0 / 1440.0, true, true, 0, 70},
    };
    for (const auto& c : cases) {
        // The store serves all the cases, so products of the previous one must go first.
        store->items.clear();
        for (const auto& product : c.products) {
            store->Add(product.id, DaysFromNoon(product.bought), DaysFromNoon(product.expires));
        }
        store->active = c.active;
        store->sandbox = c.sandbox;
        model->SetRewardTime(std::isnan(c.lastClaim) ? DateTime::MinValue() : DaysFromNoon(c.lastClaim));
        clock->now = DaysFromNoon(c.now);
        EXPECT_EQ(service.SubscriptionDaysForReward(), c.expected) << c.name;
        // The popup is tied to the same count: it is offered exactly when there is at least one
        // day to claim.
        EXPECT_EQ(service.IsRewardPopupAvailable(), c.expected > 0) << c.name;
    }
}

TEST_F(SubscriptionServiceTest, ClaimingMovesTheRewardTimeByWholeDaysKeepingTheTimeOfDay) {
    store->Add("month", DaysFromNoon(-3), DaysFromNoon(27));
    // From 10:00 yesterday to noon today is 26 hours, one whole day. The claim moves the saved
    // time by that day to 10:00 today, not to noon, so the two extra hours still count towards the
    // next reward.
    model->SetRewardTime(DaysFromNoon(-1) - TimeSpan::FromHours(2));  // yesterday 10:00
    clock->now = Noon;
    EXPECT_EQ(service.SubscriptionDaysForReward(), 1);
    service.ClaimReward();
    EXPECT_EQ(model->LastSubscriptionRewardTime(), Noon - TimeSpan::FromHours(2));
    EXPECT_EQ(service.SubscriptionDaysForReward(), 0);

    // The first claim ever takes the current time.
    model->SetRewardTime(DateTime::MinValue());
    service.ClaimReward();
    EXPECT_EQ(model->LastSubscriptionRewardTime(), Noon);
}

// Before the store is initialised the answer comes from the saved flag, which Subscribe sets. Once
// it is initialised, CheckSubscription overwrites the flag with the store's answer, here that
// nothing is active.
TEST_F(SubscriptionServiceTest, ActivityFollowsTheStoreOnceInitialisedElseTheSavedFlag) {
    store->initialized = false;
    EXPECT_FALSE(service.IsSubscriptionActive());
    service.Subscribe();
    EXPECT_TRUE(model->WasSubscribed());
    EXPECT_TRUE(service.IsSubscriptionActive());
    store->initialized = true;
    store->active = false;
    service.CheckSubscription();
    EXPECT_FALSE(model->WasSubscribed());
}

TEST(SocialNetServiceTest, OnlyTheListedWeaponNeedsFiveFriends) {
    // This test has no fixture, so it clears the global services itself, before and after.
    Services::Reset();
    auto context = std::make_shared<MetaStandIns::Context>();
    auto social = std::make_shared<Game::BusinessLogic::Models::SocialNetModel>();
    context->Put("Social", social);
    Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService, MetaStandIns::Context>(
        context);
    Game::GameServices::SubscriptionServices::SocialNetService service;
    for (int i = 0; i < 4; ++i) {
        service.InviteFriend();
    }
    // Four invitations are one short of the limit; the fifth reaches it exactly.
    EXPECT_FALSE(service.CheckInvitedFriendsForWeapon("WaterMelon"));
    service.InviteFriend();
    EXPECT_EQ(service.CountOfInvitedFriends(), 5);
    EXPECT_TRUE(service.CheckInvitedFriendsForWeapon("WaterMelon"));
    // Five friends do not help a weapon that is not listed: false here does not mean that
    // invitations are lacking.
    EXPECT_FALSE(service.CheckInvitedFriendsForWeapon("Pistol"));
    service.SubscribeToInstagram();
    EXPECT_TRUE(service.CheckInstagramSubscription());
    Services::Reset();
}

TEST(BuildEnvironmentServiceTest, ReadsTheShippedSettingsAndFallsBackToProd) {
    engine::Resources::UnloadAll();
    Game::BuildEnvironment::BuildEnvironmentService service;
    Modules::General::Ioc::ServiceContainer container;
    bool completed = false;
    // The completion callback must run before InitializeService returns, since the flag is read on
    // the next line.
    service.InitializeService(container, engine::Delegate<void()>([&] { completed = true; }), {});
    EXPECT_TRUE(completed);
    EXPECT_EQ(service.GetPlatformType(), Game::BuildEnvironment::PlatformType::Android);
    EXPECT_EQ(service.GetBuildInfoString(), "Prod 1 main 0000000");

    // No settings asset: Prod, a warning, and start-up goes on.
    const std::string resources = engine::ApplicationPaths::ResourcesPath();
    // One folder too deep, so that Data/EnvironmentSettings is not found. The cache is then
    // dropped, or the asset loaded above could still be served.
    engine::ApplicationPaths::SetResourcesPath(resources + "/Configs");
    engine::Resources::UnloadAll();
    engine::ScopedLogCapture log;
    Game::BuildEnvironment::BuildEnvironmentService bare;
    completed = false;
    // Dev is set beforehand so that Prod at the end proves the fallback wrote it and is not just a
    // starting value.
    bare.SetEnvironmentType(Game::BuildEnvironment::EnvironmentType::Dev);
    bare.InitializeService(container, engine::Delegate<void()>([&] { completed = true; }), {});
    EXPECT_TRUE(completed);
    EXPECT_EQ(bare.EnvironmentType(), Game::BuildEnvironment::EnvironmentType::Prod);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Data/EnvironmentSettings"));
    // The path and the cache outlive the test, so both are put back for whatever runs next.
    engine::ApplicationPaths::ResetToDefaults();
    engine::Resources::UnloadAll();
}

}  // namespace
