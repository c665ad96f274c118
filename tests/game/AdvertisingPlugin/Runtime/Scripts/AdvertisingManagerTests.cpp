/*
 * Drives the advertising manager through fake ad services and checks which service is asked to
 * show, what the caller's callback is told and which analytics events come out. A test starts the
 * manager, marks a fake's ad unit as ready, requests an ad by module and placement, then plays the
 * network's part by invoking the unit's show, hide, respond or click events by hand. The answers
 * gather in the shared `results` list, so later checks in a test see earlier answers unless the
 * list is cleared. Time moves just as a test asks: `clock.Step` for the delay between ads,
 * `RunFrame` and `RunFrames` for idle time and for work deferred to the next frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Time.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AdvertisingManagerSettings.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Pacing/InactivityTimer.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ChangeSoundStateEvent.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestRewardSettingsData.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"
#include "tests/game/AdvertisingPlugin/Runtime/Scripts/AdvertisingFixture.h"

namespace AdvertisingTesting {
namespace {

using Modules::Advertising::InactivityTimer;

class AdvertisingManagerTest : public AdvertisingFixture {};

// Starts the same manager twice. The first start has no A/B data and must leave
// `InitializeRequested` false, so the second one is still accepted once the settings are filled
// in.
TEST_F(AdvertisingManagerTest, EmptyAbDataFailsTheStartAndAFailingServiceOnlyWarns) {
    auto settings = std::make_shared<Modules::Advertising::AdvertisingManagerSettings>();
    settings->SetAdvertisingInfo(facts);
    // The settings are registered once and changed later through the test's own pointer, so the
    // second start must read the new services and data from this same object.
    Modules::General::Services::CreateServiceSingleton<A::IAdvertisingManagerSettings,
                                                       Modules::Advertising::AdvertisingManagerSettings>(
        settings);
    std::vector<std::string> calls;
    auto complete = engine::Delegate<void()>([&] { calls.push_back("complete"); });
    auto error = engine::Delegate<void(A::IInitializableService&, A::InitializationStatus)>(
        [&](A::IInitializableService&, A::InitializationStatus status) {
            // The status is recorded as its integer, so the checks below tell a failed start (2)
            // from a warning (3). Since whole lists are compared, they also prove that `complete`
            // was not called.
            calls.push_back("error " + std::to_string(static_cast<int>(status)));
        });
    manager->InitializeService(Container(), complete, error);
    EXPECT_EQ(calls, std::vector<std::string>{"error 2"});
    EXPECT_FALSE(manager->InitializeRequested());

    auto broken = std::make_shared<FakeAdService>("broken", A::InitializationStatus::Failed);
    settings->SetAdServices({broken, second});
    settings->SetAbTestData({data});
    calls.clear();
    manager->InitializeService(Container(), complete, error);
    EXPECT_TRUE(manager->InitializeRequested());
    // The request counts as made at once, but the outcome is checked only after a frame has run.
    RunFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"error 3"});  // Warning: the game goes on
    // One failed service must not take the others down: `second` still serves the interstitial.
    second->interstitial->ready = true;
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    EXPECT_EQ(second->interstitial->shows, std::vector<std::string>{"Default"});
}

// The queue's callbacks own the manager they start, as the initialization queue's record does: once
// the group has reported, the manager and the services it was given (a failed one too) go with
// their last outside owner.
TEST_F(AdvertisingManagerTest, TheQueueCallbacksDoNotKeepTheManagerOrItsServicesAlive) {
    auto settings = std::make_shared<Modules::Advertising::AdvertisingManagerSettings>();
    settings->SetAdvertisingInfo(facts);
    auto broken = std::make_shared<FakeAdService>("broken", A::InitializationStatus::Failed);
    settings->SetAdServices({broken, second});
    settings->SetAbTestData({data});
    Modules::General::Services::CreateServiceSingleton<A::IAdvertisingManagerSettings,
                                                       Modules::Advertising::AdvertisingManagerSettings>(
        settings);
    auto owned = std::make_shared<Modules::Advertising::AdvertisingManager>();
    std::vector<std::string> calls;
    // Both callbacks capture `owned` by value, so a manager that kept them after reporting would
    // own itself and never be freed.
    auto complete = engine::Delegate<void()>([&calls, owned] { calls.push_back("complete"); });
    auto error = engine::Delegate<void(A::IInitializableService&, A::InitializationStatus)>(
        [&calls, owned](A::IInitializableService&, A::InitializationStatus) { calls.push_back("error"); });
    // The delegates are moved in because copies left in these locals would hold the manager until
    // the end of the test and defeat the expiry checks.
    owned->InitializeService(Container(), std::move(complete), std::move(error));
    RunFrame();
    ASSERT_EQ(calls, std::vector<std::string>{"error"});

    const std::weak_ptr<Modules::Advertising::AdvertisingManager> weakManager = owned;
    const std::weak_ptr<FakeAdService> weakBroken = broken;
    // The registered settings still own the service list. Without emptying it, `broken` would stay
    // alive through the settings, whatever the manager does.
    settings->SetAdServices({});
    owned.reset();
    broken.reset();
    EXPECT_TRUE(weakManager.expired());
    EXPECT_TRUE(weakBroken.expired());
}

TEST_F(AdvertisingManagerTest, LevelsSubscriptionsAndRewardedVideosFollowTheirRules) {
    Start();
    first->interstitial->ready = true;
    first->rewarded->ready = true;
    first->banner->ready = true;
    data->minInterstitialLevel = 3;
    data->minBannerLevel = 3;
    struct Case {
        int level;
        bool allowed;
    };
    // The level has to exceed the minimum, not just reach it: with a minimum of 3, level 3 is
    // refused and level 4 is allowed, for interstitial and banner alike.
    for (const auto& [level, allowed] : {Case{3, false}, Case{4, true}}) {
        facts->level = level;
        EXPECT_EQ(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default"), allowed)
            << level;
        EXPECT_EQ(manager->IsAdModuleByPlacementAvailable(AdModule::Banner, "Default"), allowed) << level;
    }
    // A subscription stops the interstitial within its first rules: the level is never read.
    facts->subscription = true;
    // The loop above has already read the level, so the counter restarts here to count only the
    // reads made under the subscription.
    facts->levelReads = 0;
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default"));
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Inactivity"));
    EXPECT_EQ(facts->levelReads, 0);
    // Rewarded videos ignore subscription, no-ads, level and the delay; only personal data counts.
    facts->noAds = true;
    // Level 0 lies below the minimum of 3 set above, so the interstitial and the banner would be
    // refused here on level alone.
    facts->level = 0;
    first->rewarded->Invoke_OnAdHide(Result::Skip, {}, "unit");  // stamps a close just now
    EXPECT_TRUE(manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"));
    facts->deleted = true;
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"));
}

TEST_F(AdvertisingManagerTest, TheFirstReadyServiceServesAndARefusalNamesTheLastAsked) {
    Start();
    // `first` comes earlier in the order but is not ready, so the request must pass over it to
    // `second`.
    second->interstitial->ready = true;
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    EXPECT_TRUE(first->interstitial->shows.empty());
    EXPECT_EQ(second->interstitial->shows, std::vector<std::string>{"Default"});
    // The manager counts the ad as showing from the accepted request on, before the service has
    // reported anything. A failed show must clear that state again, or later full-screen requests
    // would be refused.
    EXPECT_TRUE(manager->IsFullScreenAdShowing());
    second->interstitial->Invoke_OnAdShow(Result::Error, 5, "boom", "unit");
    EXPECT_EQ(results, std::vector<Result>{Result::Error});
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
    Events();

    second->interstitial->ready = false;
    // `first` reports the error while `second`, also not ready, is the last one asked. The event
    // below therefore carries the name of `second` together with the error text that `first` gave.
    first->interstitial->Invoke_OnAdRespond(10, Result::Error, "no fill", "unit", "");
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    EXPECT_EQ(results.back(), Result::NotAvailable);
    const auto checks = Events("availability_check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NE(checks[0].find("second_interstitial_availability_check"), std::string::npos) << checks[0];
    EXPECT_EQ(Value(checks[0], "error_description"), "BlockedBy_NoAdAvailable_no");  // "no fill"
    EXPECT_EQ(Value(checks[0], "ad_counter"), "2");  // the failed show took number 1
}

TEST_F(AdvertisingManagerTest, ARewardedVideoMutesUntilItsCloseAndHoldsInterstitialsBackForTheDelay) {
    std::vector<std::string> sound;
    struct Subscription {
        std::shared_ptr<Modules::General::Ioc::ISubscriptionToken> token;
        // Unsubscribing in a destructor also covers an early return from a failed ASSERT. The
        // handler writes to `sound` by reference; `sound` is declared first and so outlives the
        // subscription.
        ~Subscription() { Modules::General::Ioc::EventDispatcher::Unsubscribe(token); }
    } subscription{Modules::General::Ioc::EventDispatcher::Subscribe<A::ChangeSoundStateEvent>(
        engine::Delegate<void(const A::ChangeSoundStateEvent&)>([&](const A::ChangeSoundStateEvent& event) {
            sound.push_back(std::string(event.IsMuted() ? "mute " : "unmute ") + event.Reason());
        }))};
    Start();
    first->rewarded->ready = true;
    first->interstitial->ready = true;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Default", Record());
    ASSERT_EQ(first->rewarded->shows, std::vector<std::string>{"Default"});
    // A second request while it shows is refused; the first callback stays pending.
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Default", Record());
    EXPECT_EQ(results, std::vector<Result>{Result::NotAvailable});
    first->rewarded->Invoke_OnAdShow(Result::Success, 0, {}, "unit");
    first->rewarded->Invoke_OnAdHide(Result::Success, {}, "unit");
    // The refused second request answered first, and the first request gets its own Success later.
    // The refusal must neither replace nor consume the pending callback.
    EXPECT_EQ(results, (std::vector<Result>{Result::NotAvailable, Result::Success}));
    EXPECT_EQ(sound, (std::vector<std::string>{"mute AdvertisingManager", "unmute AdvertisingManager"}));

    // Brackets the delay after the video's close: at 29.5 s the interstitial is still refused, and
    // the further 0.5 s makes exactly 30 s, when it is allowed.
    clock.Step(engine::TimeSpan::FromMilliseconds(29500));
    manager->TryShowAdByModule(AdModule::Interstitial, "AfterResult", Record());
    EXPECT_EQ(results.back(), Result::NotAvailable);
    EXPECT_TRUE(first->interstitial->shows.empty());
    clock.Step(engine::TimeSpan::FromMilliseconds(500));
    manager->TryShowAdByModule(AdModule::Interstitial, "AfterResult", Record());
    EXPECT_EQ(first->interstitial->shows, std::vector<std::string>{"AfterResult"});
}

TEST_F(AdvertisingManagerTest, TheTrackerNumbersOpportunitiesAndDropsBannerAnswers) {
    Start();
    first->rewarded->ready = true;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Default", Record());
    first->rewarded->Invoke_OnAdShow(Result::Error, 3, "display", "unit");
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Default", Record());
    first->rewarded->Invoke_OnAdShow(Result::Success, 3, {}, "unit");
    const auto shows = Events("first_video_show");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(Value(shows[0], "ad_counter"), "1");
    EXPECT_EQ(Value(shows[1], "ad_counter"), "2");  // a failed show still took its number
    first->banner->Invoke_OnAdRespond(4, Result::Success, {}, "banner-unit", "net");
    EXPECT_TRUE(Events("banner_answer").empty());
    // Only the banner's answers are dropped; its clicks must still be tracked.
    first->banner->Invoke_OnAdClick("banner-unit");
    EXPECT_EQ(Events("first_banner_click").size(), 1u);
}

TEST_F(AdvertisingManagerTest, TheBannerAnswersOnceAndStaysHiddenUntilTheLastLockIsGone) {
    Start();
    first->banner->ready = true;
    manager->TryShowAdByModule(AdModule::Banner, "Default", Record());
    // A banner answers Success straight from the request, with no show event invoked on the fake.
    // Asking again while it is up answers Success once more but does not show it a second time.
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    manager->TryShowAdByModule(AdModule::Banner, "Default", Record());
    EXPECT_EQ(results, (std::vector<Result>{Result::Success, Result::Success}));
    EXPECT_EQ(first->banner->shows.size(), 1u);
    // Locks are counted even under one name: two locks hide the banner once, the first unlock
    // leaves one lock and the banner hidden, and the second unlock shows it again, which makes two
    // shows in total.
    manager->LockAd(AdModule::Banner, "UiPopupManager");
    manager->LockAd(AdModule::Banner, "UiPopupManager");
    EXPECT_EQ(first->banner->hides, 1);
    manager->UnlockAd(AdModule::Banner, "UiPopupManager");
    EXPECT_FALSE(manager->IsBannerShowing());
    manager->UnlockAd(AdModule::Banner, "UiPopupManager");
    EXPECT_TRUE(manager->IsBannerShowing());
    EXPECT_EQ(first->banner->shows.size(), 2u);
    results.clear();
    // Hiding an interstitial is a misuse that throws, yet the callback must still be answered with
    // Error.
    EXPECT_THROW(manager->TryHideAdByModule(AdModule::Interstitial, Record()), std::logic_error);
    EXPECT_EQ(results, std::vector<Result>{Result::Error});
}

TEST_F(AdvertisingManagerTest, InactivityTicksOfferTheInterstitialAtTheIdleLimitOnce) {
    Start();
    first->interstitial->ready = true;
    manager->CreateInactivityTimer({});
    // If ticks were handled twice, each 0.25 s frame would count as 0.5 s and the limit would be
    // reached at frame 120, so the check after 239 frames (59.75 s) would fail. Frame 240 makes
    // exactly 60 s.
    manager->CreateInactivityTimer({});  // a second call must not handle ticks twice
    RunFrames(239, 0.25);
    EXPECT_TRUE(first->interstitial->shows.empty());
    RunFrame(0.25);
    EXPECT_EQ(first->interstitial->shows, std::vector<std::string>{"Inactivity"});
    first->interstitial->Invoke_OnAdShow(Result::Success, 0, {}, "unit");
    first->interstitial->Invoke_OnAdHide(Result::Skip, {}, "unit");
    EXPECT_FLOAT_EQ(manager->InactivityTime(), 0.0F);
    // Moves the clock well past the delay that follows a full-screen ad's close, so that only the
    // idle time decides when the next offer comes.
    clock.Step(engine::TimeSpan::FromSeconds(100));
    RunFrames(243, 0.25);  // 60.75 s: one second past the last tick is not reached yet
    EXPECT_EQ(first->interstitial->shows.size(), 1u);
    // The 244th frame makes 61 s, and the second offer comes then.
    RunFrame(0.25);
    EXPECT_EQ(first->interstitial->shows.size(), 2u);
}

TEST_F(AdvertisingManagerTest, IdleTimeStandsStillUnderAFalseConditionAndATimeScaleOfZero) {
    Start();
    bool counting = false;
    // The condition is asked again as time passes, not just at creation: 10 frames while it is
    // false add nothing, then 8 frames of 0.25 s while it is true add 2 s.
    manager->CreateInactivityTimer(engine::Delegate<bool()>([&] { return counting; }));
    RunFrames(10, 0.25);
    EXPECT_FLOAT_EQ(manager->InactivityTime(), 0.0F);
    counting = true;
    RunFrames(8, 0.25);
    EXPECT_FLOAT_EQ(manager->InactivityTime(), 2.0F);
    engine::Time::SetTimeScale(0.0F);
    RunFrames(8, 0.25);
    // The time scale is global, so it is restored here to keep the zero from reaching later tests.
    engine::Time::SetTimeScale(1.0F);
    EXPECT_FLOAT_EQ(manager->InactivityTime(), 2.0F);
}

TEST_F(AdvertisingManagerTest, BackFromTheBackgroundAsksAtTheNextPassUnlessSubscribed) {
    Start();
    first->interstitial->ready = true;
    facts->subscription = true;
    manager->OnApplicationEnteredBackground(true);
    manager->OnApplicationEnteredBackground(false);
    RunFrame();
    EXPECT_TRUE(first->interstitial->shows.empty());
    facts->subscription = false;
    // The return alone triggers the request, with no new call for entering the background. Nothing
    // is shown inside the call itself; the interstitial comes with the next frame.
    manager->OnApplicationEnteredBackground(false);
    EXPECT_TRUE(first->interstitial->shows.empty());
    RunFrame();
    EXPECT_EQ(first->interstitial->shows, std::vector<std::string>{"Background"});
}

TEST_F(AdvertisingManagerTest, AServiceThatStartsOnAWorkerJoinsTheControllersOnTheMainThread) {
    auto late = std::make_shared<FakeAdService>("late", A::InitializationStatus::Skipped);
    Start({late});
    late->interstitial->ready = true;
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default"));
    std::thread worker([&] { late->started.Invoke(*late, A::InitializationStatus::Success); });
    // Joining first makes the outcome certain: the worker's report is complete, so the service
    // being still unavailable shows that it waits for the main thread's frame and not for the
    // thread.
    worker.join();
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default"));
    RunFrame();
    EXPECT_TRUE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default"));
}

// Supplies one placement, "Ticket", with default settings. Passing two instances is what makes the
// duplicate name below.
class RewardData final : public A::IAbTestRewardSettingsData {
public:
    std::vector<A::RvPlacementAbTestData> GetRewardsSettings() override {
        return {A::RvPlacementAbTestData("Ticket", std::make_shared<A::AbTestRvSettings>())};
    }
};

TEST_F(AdvertisingManagerTest, RewardPatternsComeFromTheAbDataAndAPlacementNamedTwiceStopsTheStart) {
    Start({}, {data, std::make_shared<RewardData>()});
    facts->level = 2;
    EXPECT_EQ(manager->GetPlacementSettings("Ticket").showAdsState,
              A::RewardedVideoShowingAdsState::FreeReward);
    // A separate manager is used because the fixture's one has already started. Two `RewardData`
    // both name "Ticket", and `Initialize` must throw instead of letting one override the other.
    auto other = std::make_unique<Modules::Advertising::AdvertisingManager>();
    EXPECT_THROW(
        other->Initialize({}, facts, {data, std::make_shared<RewardData>(), std::make_shared<RewardData>()},
                          {}, {}),
        std::invalid_argument);
}

}  // namespace
}  // namespace AdvertisingTesting
