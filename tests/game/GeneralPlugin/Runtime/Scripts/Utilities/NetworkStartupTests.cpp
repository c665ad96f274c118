/*
 * Boots the start-up queue with the network services against a scripted loopback server and checks
 * that network trouble does not hold it up. Each test writes the services' settings as JSON,
 * boots, and pumps frames until the queue completes or a limit passes. A probe service at the end
 * counts how often start-up got through. Between boots in one test the services are reset while
 * the preferences stay open, so stored values carry over. Only a switched-off country is expected
 * to stop the queue.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RemoteAvailabilityAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/SystemPopupService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Geo/GeoService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/NotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/RemoteAvailability/RemoteAvailabilityService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CheckServerTimeService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/PlatformNetworkServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Statistics/StatisticsManager.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/AbTestStandIn.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"

namespace NetworkTesting {

// Starts after every network service; records that the start-up got past them.
class LateProbe : public Modules::General::Abstraction::IInitializableService {
public:
    // The order value 10 puts the probe behind the other services; the gate test relies on it
    // lying above 3.
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(10);
    }
    // Static, so a test can read the count without holding the instance that a boot used. It adds
    // up over the boots of one test and is cleared in SetUp.
    static inline int started = 0;
    void InitializeService(
        Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onComplete,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>)
        override {
        // Counts first, then reports completion at once; the error callback is left unused.
        ++started;
        onComplete();
    }
};

}  // namespace NetworkTesting

ENGINE_REGISTER_TYPE(NetworkTesting::LateProbe, "Tests", "LateProbe",
                     Modules::General::Abstraction::IInitializableService);

namespace NetworkTesting {
namespace {

namespace A = Modules::General::Abstraction;
using Modules::General::InitializationQueue;
using Modules::General::Services;

// The SDK's start-up queue with the network services, their settings read from a resources folder
// of the test's own.
class NetworkStartupTest : public NetworkServicesFixture {
protected:
    // The base must run first because it fills in the folder that the paths below are built from.
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        LateProbe::started = 0;
        engine::ApplicationPaths::SetResourcesPath((folder / "Resources").string());
        std::filesystem::create_directories(folder / "Resources" / "Data");
        Modules::General::PlatformNetworkServiceClasses::Register();
    }
    // Undoes the state and paths set for the test before the base closes the preferences and the
    // bridge.
    void TearDown() override {
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
        engine::ApplicationPaths::ResetToDefaults();
        NetworkServicesFixture::TearDown();
    }
    // Opening the stream truncates an existing file, so a test can write the same settings again
    // before its next boot. The file is closed when the statement ends.
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(folder / "Resources" / "Data" / (name + ".json")) << json;
    }
    // Points three services at one host with one timeout. The base goes into the JSON unescaped,
    // so it must not contain quotes or backslashes.
    void Hosts(const std::string& base, int timeout) {
        const std::string t = std::to_string(timeout);
        Write("CheckServerTimeSettings",
              R"({"ServerAddress": ")" + base + R"(", "TimeoutSeconds": )" + t + "}");
        // An empty base must leave the endpoint empty as well; adding "/api" regardless would turn
        // an unset host into a set one.
        Write("GeoServiceSettings", R"({"Endpoint": ")" + (base.empty() ? "" : base + "/api") +
                                        R"(", "AuthKey": "a2V5", "TimeoutSeconds": )" + t + "}");
        Write("InAppUpdateSettings", R"({"StoreHost": ")" + base + R"(", "TimeoutSeconds": )" + t + "}");
    }
    // One boot of the queue; true when it completed.
    bool Boot(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // Starts from a new queue and drops loaded resources, so that settings rewritten since the
        // last boot are read again. Registered services are left alone: a test resets them itself,
        // or registers its own before the call.
        InitializationQueue::Reset();
        engine::Resources::UnloadAll();
        bool completed = false;
        InitializationQueue::Instance()
            .SetOnComplete([&] { completed = true; })
            .AddService<Modules::General::Statistics::StatisticsManager>()
            .AddService<Modules::General::SystemPopupService>()
            .AddService<Modules::General::Utilities::CheckServerTimeService>()
            .AddService<Modules::Utilities::GeoService>()
            .AddService<Modules::General::RemoteAvailabilityService>()
            .AddService<Modules::General::InAppUpdate::InAppUpdateChecker>()
            .AddService<Modules::General::Notifications::NotificationManager>()
            .AddService<LateProbe>()
            .Apply();
        // The result of the wait is not needed, because the flag set by the completion callback
        // tells the same.
        Until([&] { return completed; }, limit);
        return completed;
    }
};

TEST_F(NetworkStartupTest, BootStoresTheCountryAndAppliesTheOffset) {
    // Five hours is far beyond the tolerance checked below, so a clock that ignored the server
    // would be about 18000 seconds off and fail.
    const engine::DateTime serverTime = engine::DateTime::UtcNow() - engine::TimeSpan::FromHours(5);
    char time[40];
    // The body is a JSON string, so the quotes belong to it. With a four-digit year it takes 26
    // characters and the terminator, which fits the 40 bytes.
    std::snprintf(time, sizeof(time), "\"%04d-%02d-%02dT%02d:%02d:%02d.%03dZ\"", serverTime.Year(),
                  serverTime.Month(), serverTime.Day(), serverTime.Hour(), serverTime.Minute(),
                  serverTime.Second(), serverTime.Millisecond());
    server.Enqueue("/v1/info/time", 200, time);
    server.Enqueue("/api/geo", 200, R"({"status":1,"place":{"address":{"country_code":"fr"}}})");
    // A store page without a version is a valid answer here and must not keep the boot from
    // completing.
    server.Enqueue("/store/apps/details", 200, "<html>no version</html>");
    Hosts(server.Url(), 5);
    ASSERT_TRUE(Boot());
    EXPECT_EQ(LateProbe::started, 1);
    EXPECT_EQ(Services::StatisticsManager()->CountryCode(), "fr");
    auto clock = Services::GetService<A::IServerTimeChecker>();
    ASSERT_TRUE(clock);
    // A completed boot does not prove that the time request has reached the server, so the test
    // waits for it, then runs 100 ms of frames for the answer to be applied.
    ASSERT_TRUE(Until([&] { return server.RequestCount("/v1/info/time") == 1; }));
    Frames(std::chrono::milliseconds(100));
    EXPECT_LT(std::abs((clock->CheckedDate() - serverTime).TotalSeconds()), 60.0);
    EXPECT_TRUE(Services::GetService<A::IGeoService>());
    EXPECT_TRUE(Services::NotificationManager());

    // Drops the services but not the preferences, which is where the country has to survive for
    // the second boot.
    Services::Reset();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(server.RequestCount("/api/geo"), 1u) << "a stored country sends no second request";
    EXPECT_EQ(LateProbe::started, 2);
}

TEST_F(NetworkStartupTest, UnsetRefusedOrHangingHostsNeverStopTheStartUp) {
    // With no host set, the boot must finish within two seconds and send nothing to the server.
    Hosts("", 1);
    ASSERT_TRUE(Boot(std::chrono::seconds(2)));
    EXPECT_TRUE(server.Requests().empty());

    Services::Reset();
    Hosts("http://127.0.0.1:" + std::to_string(tobble::testing::ScriptedHttpServer::DeadPort()), 1);
    ASSERT_TRUE(Boot(std::chrono::seconds(5)));

    Services::Reset();
    tobble::testing::ScriptedAnswer hang;
    // The answer takes 6 seconds while the services are given a 1 second timeout, so only giving
    // up on the request lets the boot finish in time.
    hang.delayMs = 6000;
    for (const char* path : {"/v1/info/time", "/api/geo", "/store/apps/details"}) {
        server.Enqueue(path, hang);
    }
    Hosts(server.Url(), 1);
    // Clears the longest frame seen in the two earlier boots, so the 50 ms check below covers this
    // boot alone.
    pump.longest = {};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Boot(std::chrono::seconds(8)));
    // The bound lies under the 6 second delay, so a boot that waited for even one answer would
    // fail. Three timeouts of 1 second one after another would still fit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4500));
    // A request that blocked the thread running the frames would show up as one long frame.
    EXPECT_LT(pump.longest, std::chrono::milliseconds(50));
    EXPECT_EQ(LateProbe::started, 3);
}

TEST_F(NetworkStartupTest, SwitchedOffCountryStopsAtTheGate) {
    Hosts("", 1);
    auto abTests = std::make_shared<AbTestStandIn>();
    auto off = std::make_shared<A::RemoteAvailabilityAbTestData>();
    off->SetIsApplicationEnabled(false);
    // Answers only the availability query, with the application disabled; a query for another type
    // gets null.
    abTests->answer = [off](Modules::General::Ioc::Type type) -> AbTestStandIn::Data {
        return type == Modules::General::Ioc::TypeOf<A::RemoteAvailabilityAbTestData>() ? off : nullptr;
    };
    // Has to be registered before the boot, so that the gate finds this answer when it runs.
    Services::CreateServiceSingleton<A::IAbTestService, AbTestStandIn>(abTests);
    // The queue never completes here, so the call uses up its whole 500 ms and returns false.
    EXPECT_FALSE(Boot(std::chrono::milliseconds(500)));
    EXPECT_EQ(LateProbe::started, 0) << "no service above 3 starts";
    auto popup = dialogs->CurrentPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->message, "Sorry, this game is unavailable in your country");
}

}  // namespace
}  // namespace NetworkTesting
