/*
 * Checks a service that asks a server for the time and uses the answer to correct the device's
 * clock. A fake clock stands for true time and a separate offset for the device's error, so a test
 * can move either one alone. Starting the service sends the first request, and answers are queued
 * on a local server before that. A usable answer sets the correction and is stored in the
 * preferences, which then keep the checked date from going back, even across a restart.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "engine/base/ScopedFakeClock.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CheckServerTimeService.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"
#include "tests/support/ScopedClockOffset.h"
#include "tests/support/ScopedTimeZone.h"

namespace NetworkTesting {
namespace {

using Modules::General::CustomPreferences;
using Modules::General::Utilities::CheckServerTimeService;
using Modules::General::Utilities::CheckServerTimeSettings;

// The milliseconds are not zero, so an answer whose fraction was lost would not compare equal.
const engine::DateTime kServer(2026, 6, 15, 12, 30, 45, 250, engine::DateTimeKind::Utc);

// Writes the time as the server sends it: a JSON string, quotes included, with exactly three
// digits of milliseconds.
std::string Quoted(const engine::DateTime& t) {
    char text[40];
    std::snprintf(text, sizeof(text), "\"%04d-%02d-%02dT%02d:%02d:%02d.%03dZ\"", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second(), t.Millisecond());
    return text;
}

class CheckServerTimeTest : public NetworkServicesFixture {
protected:
    std::shared_ptr<CheckServerTimeService> Make() {
        auto settings = std::make_shared<CheckServerTimeSettings>();
        settings->ServerAddress = server.Url("/base");
        settings->TimeoutSeconds = 2;
        return std::make_shared<CheckServerTimeService>(settings);
    }
    // Completion is reported during the call, before any answer from the server, so the captured
    // local is still alive. The check itself goes on afterwards, and callers wait for it with
    // Settle.
    void Start(CheckServerTimeService& service) {
        int completed = 0;
        service.InitializeService(Container(), engine::Delegate<void()>([&] { ++completed; }), nullptr);
        EXPECT_EQ(completed, 1) << "completes at once";
    }
    bool Settle(CheckServerTimeService& service) {
        return Until([&] { return !service.IsChecking(); });
    }
    const std::string path = "/base/v1/info/time";
};

TEST(CheckServerTimeValues, BuildAndTimeFormat) {
    // The first two parts of the application id are dropped and the version is appended:
    // "com.maker.game.lite" with "1.4.2" gives "game.lite1.4.2". An id of two parts or fewer
    // leaves the version alone.
    EXPECT_EQ(CheckServerTimeService::BuildValue("com.tobble.game", "1.0.0"), "game1.0.0");
    EXPECT_EQ(CheckServerTimeService::BuildValue("com.maker.game.lite", "1.4.2"), "game.lite1.4.2");
    EXPECT_EQ(CheckServerTimeService::BuildValue("com.tobble", "1.0.0"), "1.0.0");
    EXPECT_EQ(CheckServerTimeService::BuildValue("tobble", "2.0"), "2.0");
    EXPECT_EQ(CheckServerTimeService::ParseServerTime("2026-06-15T12:30:45.250Z"), kServer);
    // Besides a wrong shape, dates that do not exist are refused, as are the smallest and largest
    // representable times, although these two are well formed.
    for (const char* bad :
         {"2026-06-15T12:30:45.25Z", "2026-06-15T12:30:45.250", "2026-02-30T00:00:00.000Z",
          "0001-01-01T00:00:00.000Z", "9999-12-31T23:59:59.999Z", "2026-06-15 12:30:45.250Z",
          "2026-06-15T24:00:00.000Z", "2026-13-01T00:00:00.000Z", "+026-06-15T12:30:45.250Z"}) {
        EXPECT_FALSE(CheckServerTimeService::ParseServerTime(bad)) << bad;
    }
}

TEST_F(CheckServerTimeTest, FastDeviceClockGivesTheServersTimeInAnyZone) {
    for (const char* zone : {"Asia/Tokyo", "America/New_York"}) {
        tobble::testing::ScopedTimeZone tz(zone);
        engine::ScopedFakeClock clock(kServer);
        tobble::testing::ScopedClockOffset fast(engine::TimeSpan::FromHours(1));
        // The first zone's round stores a time, which would hold the checked date in the second
        // round, so each round starts without one.
        CustomPreferences::DeleteKey(CheckServerTimeService::LastRealUtcTimeKey);
        server.Enqueue(path, 200, Quoted(kServer));
        auto service = Make();
        // Before any answer: the device's clock.
        EXPECT_EQ(service->CheckedDate(), kServer + engine::TimeSpan::FromHours(1));
        Start(*service);
        ASSERT_TRUE(Settle(*service));
        EXPECT_EQ(service->RealUtcTime(), kServer) << zone;
        EXPECT_EQ(service->CheckedDate(), kServer) << zone;
        EXPECT_EQ(CustomPreferences::GetDateTime(CheckServerTimeService::LastRealUtcTimeKey), kServer);
    }
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    // A single query parameter carries the build value, which is the application id without its
    // first two parts, followed by the version.
    EXPECT_EQ(requests[0].target, path + "?build=game1.0.0");
}

TEST_F(CheckServerTimeTest, ClockSetBackIsHeldUntilTheNextCheckAndAcrossARestart) {
    engine::ScopedFakeClock clock(kServer);
    tobble::testing::ScopedClockOffset device;
    server.Enqueue(path, 200, Quoted(kServer));
    auto service = Make();
    Start(*service);
    ASSERT_TRUE(Settle(*service));
    ASSERT_EQ(server.RequestCount(path), 1u);

    device.Set(engine::TimeSpan::FromDays(-2));
    // The real time is the device's clock plus the last correction, so it follows the clock back
    // by two days. The checked date does not go below the latest time already confirmed.
    EXPECT_EQ(service->RealUtcTime(), kServer - engine::TimeSpan::FromDays(2));
    EXPECT_EQ(service->CheckedDate(), kServer);

    // A restart with the clock still back: the stored time holds.
    CustomPreferences::Save();
    service.reset();
    Restart();
    auto again = Make();
    EXPECT_EQ(again->CheckedDate(), kServer);

    // Back in the foreground, a new check corrects the clock.
    server.Enqueue(path, 200, Quoted(kServer + engine::TimeSpan::FromMinutes(5)));
    // True time moves on five minutes while the device stays two days behind. The answer matches
    // true time, so the new correction amounts to two days.
    clock.Step(engine::TimeSpan::FromMinutes(5));
    Start(*again);
    ASSERT_TRUE(Settle(*again));
    EXPECT_EQ(again->CheckedDate(), kServer + engine::TimeSpan::FromMinutes(5));
    EXPECT_EQ(again->RealUtcTime(), kServer + engine::TimeSpan::FromMinutes(5));
    const auto before = server.RequestCount(path);
    Modules::General::ZkApplicationStateRegister::ApplicationChangedState(true);
    // Waiting only for the check to end could succeed before it has begun, so the request count
    // has to rise as well.
    ASSERT_TRUE(Until([&] { return server.RequestCount(path) > before && !again->IsChecking(); }));
}

TEST_F(CheckServerTimeTest, UnusableAnswersChangeNothing) {
    engine::ScopedFakeClock clock(kServer);
    tobble::testing::ScopedClockOffset fast(engine::TimeSpan::FromHours(3));
    auto service = Make();
    Start(*service);  // answered 404: nothing scripted yet
    ASSERT_TRUE(Settle(*service));
    const std::string bodies[] = {"",
                                  "12345",
                                  "\"2026-06-15T12:30:45.250\"",
                                  "\"2026-06-15T12:30:45.25Z\"",
                                  "\"2026-02-30T12:30:45.250Z\"",
                                  "\"0001-01-01T00:00:00.000Z\"",
                                  "\"9999-12-31T23:59:59.999Z\"",
                                  "2026-06-15T12:30:45.250Z",
                                  "\"" + std::string(1 << 20, '9') + "\""};
    // The body is a valid time, so only the status 500 can be the reason for ignoring it.
    server.Enqueue(path, 500, Quoted(kServer));
    for (const std::string& body : bodies) {
        server.Enqueue(path, 200, body);
    }
    // The loop runs once more than there are bodies, because the 500 answer was queued in front of
    // them: round 0 takes that one and round 1 the first body.
    for (std::size_t i = 0; i <= std::size(bodies); ++i) {
        auto check = service->CheckServerTime();
        ASSERT_TRUE(Until([&] { return check.IsCompleted(); }));
        // The clock is still three hours fast, so no correction was taken from the answer, and the
        // key check shows that none was stored.
        EXPECT_EQ(service->RealUtcTime(), kServer + engine::TimeSpan::FromHours(3)) << i;
        EXPECT_FALSE(CustomPreferences::HasKey(CheckServerTimeService::LastRealUtcTimeKey)) << i;
    }
}

TEST_F(CheckServerTimeTest, ABurstOfTriggersSendsOneRequest) {
    tobble::testing::ScriptedAnswer slow;
    slow.status = 200;
    slow.body = Quoted(engine::DateTime::UtcNow());
    // The slow answer keeps the first request open while the other triggers arrive.
    slow.delayMs = 300;
    server.Enqueue(path, slow);
    auto service = Make();
    Start(*service);
    service->TryCheckServerTime();
    Modules::General::ZkApplicationStateRegister::ApplicationChangedState(true);
    // The network change is reported from another thread, and the join makes sure it has happened
    // before the wait begins.
    std::thread([] {
        Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
            Modules::Networking::NetworkStatus::ReachableViaWwan);
    }).join();
    ASSERT_TRUE(Settle(*service));
    // A follow-up request could be started by a later frame, so frames run a little longer before
    // the requests are counted.
    Frames(std::chrono::milliseconds(100));
    ASSERT_TRUE(Settle(*service));
    EXPECT_EQ(server.RequestCount(path), 1u);
}

TEST_F(CheckServerTimeTest, NoAddressNoRequestOneWarning) {
    // Default settings hold no server address. Start and the explicit call both try a check, yet
    // the warning may appear only once.
    auto service = std::make_shared<CheckServerTimeService>(std::make_shared<CheckServerTimeSettings>());
    Start(*service);
    service->TryCheckServerTime();
    Frames(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Requests().size(), 0u);
    int warnings = 0;
    for (const auto& entry : log->Entries()) {
        warnings += entry.message.find("[CheckServerTime] No server address") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace NetworkTesting
