#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/analytics/DesktopAnalyticsSdk.h"
#include "engine/platform/analytics/DesktopAttributionSdk.h"
#include "engine/platform/notifications/DesktopLocalNotifications.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine::test {
namespace {

class VendorSdkTest : public ::testing::Test {
protected:
    ScratchDataFolder data;
};

TEST_F(VendorSdkTest, AnalyticsEventsLandInTheirFileInCallOrderFromManyThreads) {
    DesktopAnalyticsSdk sdk;
    sdk.LogEvent("level_start", {{"level", std::int64_t{3}}, {"value", 0.25}, {"count", std::string("5")}});
    sdk.LogEvent("session");
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&sdk, t] {
            for (int i = 0; i < 25; ++i) {
                sdk.LogEvent("worker", {{"thread", std::int64_t{t}}, {"index", std::int64_t{i}}});
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    sdk.SetUserProperty("qh_uid", "u1");

    auto events = sdk.EventsFile().ReadAll();
    // Two events from this thread and 4 times 25 from the workers make 102. The user property is
    // not among them, as it goes to the calls file.
    ASSERT_EQ(events.size(), 102U);
    EXPECT_EQ(events[0].dump(),
              R"({"name":"level_start","parameters":{"level":3,"value":0.25,"count":"5"}})");
    EXPECT_EQ(events[1].dump(), R"({"name":"session","parameters":{}})");
    // Each thread's own events keep their order.
    std::vector<int> next(4, 0);
    // Starts after the two events logged before the workers. How the threads interleave is left
    // open; each thread's index must only match its own counter, which then moves on by one.
    for (std::size_t i = 2; i < events.size(); ++i) {
        const int thread = events[i]["parameters"]["thread"].get<int>();
        EXPECT_EQ(events[i]["parameters"]["index"].get<int>(), next[static_cast<std::size_t>(thread)]++);
    }
    auto calls = sdk.CallsFile().ReadAll();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0]["call"], "SetUserProperty");
}

TEST_F(VendorSdkTest, AnalyticsEventsLoggedWhileCollectionIsOffAreDroppedAndCounted) {
    DesktopAnalyticsSdk sdk;
    sdk.LogEvent("before");
    sdk.SetAnalyticsCollectionEnabled(false);
    sdk.LogEvent("off_1", {{"level", std::int64_t{1}}});
    sdk.LogEvent("off_2");
    sdk.SetUserProperty("qh_uid", "u1");  // Not an event: still recorded.
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.LogEvent("after");

    auto events = sdk.EventsFile().ReadAll();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0]["name"], "before");
    EXPECT_EQ(events[1]["name"], "after");
    EXPECT_EQ(sdk.DroppedEventCount(), 2U);
    auto calls = sdk.CallsFile().ReadAll();
    // The three calls are switching collection off, the property, and switching it on again, so
    // the property stands at index 1.
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[1]["call"], "SetUserProperty");
}

TEST_F(VendorSdkTest, AnalyticsAnswersComeFromTheSdkThreadAndTheInstallationIdIsKept) {
    std::string firstId;
    {
        DesktopAnalyticsSdk sdk;
        std::thread::id answeredOn;
        // Starts as a failure value, so Available can only have come from the callback.
        DependencyStatus answered = DependencyStatus::UnavailableOther;
        sdk.CheckAndFixDependencies([&](DependencyStatus status) {
            answered = status;
            answeredOn = std::this_thread::get_id();
        });
        // The delay keeps the request open long enough for the check right after the fetch to find
        // it incomplete.
        sdk.SetInstallationIdAnswer(std::chrono::milliseconds(30));
        auto request = sdk.FetchInstallationId();
        EXPECT_FALSE(request->IsCompleted());
        ASSERT_TRUE(sdk.WaitIdle());
        EXPECT_EQ(answered, DependencyStatus::Available);
        EXPECT_NE(answeredOn, std::this_thread::get_id());
        ASSERT_TRUE(request->Id().has_value());
        firstId = *request->Id();
        EXPECT_EQ(firstId.size(), 22U);

        // With the second argument true the request still completes, but without an id, so callers
        // have to test Id() and not just IsCompleted().
        sdk.SetInstallationIdAnswer(std::chrono::milliseconds(0), true);
        auto failing = sdk.FetchInstallationId();
        ASSERT_TRUE(sdk.WaitIdle());
        EXPECT_TRUE(failing->IsCompleted());
        EXPECT_FALSE(failing->Id().has_value());
    }
    DesktopAnalyticsSdk restarted;
    auto again = restarted.FetchInstallationId();
    ASSERT_TRUE(restarted.WaitIdle());
    // The id comes from the first object's stored state; the failed fetch in between has not
    // erased it.
    EXPECT_EQ(again->Id(), firstId);
}

TEST_F(VendorSdkTest, AttributionRecordsCallsInOrderWithThoseMadeBeforeTheStartFirst) {
    DesktopAttributionSdk sdk;
    sdk.TrackMeasurementConsent(false);
    // A call made before Start is held back, not written. Start then puts its own record first and
    // the held call after it, which gives the order checked below.
    EXPECT_TRUE(sdk.EventsFile().ReadAll().empty());
    EXPECT_EQ(sdk.Adid(), "");

    AttributionConfig config;
    config.appToken = "token";
    config.environment = AttributionEnvironment::Sandbox;
    config.sessionCallbackParameters = {{"adid", ""}};
    sdk.Start(config);
    sdk.TrackEvent({"abc123", 4.99, "EUR", "T1", "gems", "T1", {{"androidPurchaseSignature", "sig"}}});
    sdk.TrackAdRevenue({AttributionAdRevenue::MediationSource,
                        0.0021,
                        "USD",
                        "net",
                        "unit",
                        "main",
                        {{"ad_format", "INTER"}}});
    sdk.Pause();
    sdk.Resume();
    ASSERT_TRUE(sdk.WaitIdle());

    auto records = sdk.EventsFile().ReadAll();
    std::vector<std::string> calls;
    for (const auto& record : records) {
        calls.push_back(record["call"].get<std::string>());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"Start", "TrackMeasurementConsent", "TrackEvent",
                                               "TrackAdRevenue", "Pause", "Resume"}));
    EXPECT_EQ(records[0]["environment"], "sandbox");
    EXPECT_EQ(records[2]["revenue"], 4.99);
    // The parameters are written as an array of pairs rather than as an object, which keeps their
    // order.
    EXPECT_EQ(records[2]["callbackParameters"].dump(), R"([["androidPurchaseSignature","sig"]])");
    EXPECT_EQ(sdk.Adid().size(), 32U);
    ASSERT_TRUE(sdk.Attribution().has_value());
    EXPECT_EQ(sdk.Attribution()->network, "Organic");
    DesktopAttributionSdk nextLaunch;
    EXPECT_EQ(nextLaunch.Adid(), sdk.Adid());  // known before the start
}

TEST_F(VendorSdkTest, ScheduledNotificationsSurviveARestartAndNeedTheirChannel) {
    const DateTime fire(2027, 1, 2, 10, 30, 0, 0, DateTimeKind::Local);
    int kept = 0;
    {
        DesktopLocalNotifications notifications;
        {
            ScopedLogCapture log;
            // Without a registered channel nothing is scheduled and 0 is returned, so 0 can never
            // stand for a real notification.
            EXPECT_EQ(notifications.Send({"default_channel", "t", "x", "s", "l", fire, "gift"}), 0);
            EXPECT_TRUE(log->Contains(LogLevel::Error, "no channel"));
        }
        notifications.RegisterChannel(
            {"default_channel", "Application Notifications", "All application android notifications", 3});
        const int first = notifications.Send(
            {"default_channel", "Title", "Text", "app_icon_small", "app_icon_large", fire, "gift"});
        kept = notifications.Send(
            {"default_channel", "Title", "Later", "app_icon_small", "app_icon_large", fire, ""});
        EXPECT_NE(first, kept);
        notifications.Cancel(first);
    }
    DesktopLocalNotifications restarted;
    auto scheduled = restarted.Scheduled();
    ASSERT_EQ(scheduled.size(), 1U);
    EXPECT_EQ(scheduled.at(kept).text, "Later");
    EXPECT_EQ(scheduled.at(kept).fireTime.Ticks(), fire.Ticks());
    // This object has registered no channel itself; the send succeeds because the channel was kept
    // from the previous run, as was the numbering.
    EXPECT_GT(restarted.Send({"default_channel", "a", "b", "", "", fire, ""}),
              kept);  // numbers are not reused
    restarted.CancelAll();
    EXPECT_TRUE(restarted.Scheduled().empty());
    EXPECT_FALSE(restarted.LastNotificationIntent().has_value());
}

TEST_F(VendorSdkTest, DeviceFactsHaveStableDefaultsAndOverrides) {
    // The engine owns the device facts for the test: its end puts them back.
    std::optional<Engine> engine(std::in_place);
    const auto id = Device::UniqueIdentifier();
    EXPECT_FALSE(id.empty());
    engine.reset();
    engine.emplace();
    EXPECT_EQ(Device::UniqueIdentifier(), id);  // the same after a restart
    EXPECT_FALSE(Device::OperatingSystemVersion().empty());
    EXPECT_FALSE(Device::IsTablet());
    EXPECT_FLOAT_EQ(Device::Dpi(), 96.0F);

    std::vector<NetworkReachability> seen;
    Device::ReachabilityChanged.Add([&](NetworkReachability value) { seen.push_back(value); });
    // Setting the value already in force raises no event, so only the change to NotReachable is
    // seen.
    Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);  // unchanged
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(seen, std::vector<NetworkReachability>{NetworkReachability::NotReachable});

    // The platform's advertising-id request is refused unless scripted, then answers off this thread.
    EXPECT_FALSE(
        Device::RequestAdvertisingIdentifierAsync([](const std::string&, bool, const std::string&) {}));
    Device::SetAdvertisingIdentifierAnswer(Device::AdvertisingIdentifierAnswer{"ad-id", true, "", {}, false});
    std::atomic<bool> answered{false};
    std::string advertisingId;
    std::thread::id on;
    EXPECT_TRUE(
        Device::RequestAdvertisingIdentifierAsync([&](const std::string& value, bool, const std::string&) {
            advertisingId = value;
            on = std::this_thread::get_id();
            // The flag is set last. Once the test thread sees it, the two plain variables written
            // before it are visible too; setting it earlier would let them be read while still
            // being written.
            answered.store(true);
        }));
    // Waits at most 500 times 10 ms, about 5 seconds. The assertion after the loop stops the test
    // on a timeout, before it reads variables the other thread might still write.
    for (int i = 0; i < 500 && !answered.load(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(answered.load());
    EXPECT_EQ(advertisingId, "ad-id");
    EXPECT_NE(on, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine::test
