/*
 * Drives the A/B test service through whole launches against a loopback server. The server is
 * given its answer first; Launch then builds new records, settings and service, and waits for the
 * completion callback. A good manifest puts the device in a group, stores it and fills the
 * records, while a failing or unreadable answer still leads to Ready, with the stored group or,
 * lacking one, the hardcoded one. Relaunch from the base fixture separates launches: preferences
 * survive it, but the logger and the in-memory data state do not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestServiceSettings.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/WebApiClient.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestDataBinding.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/IInGameAdvertisingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ModulesSamplingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RemoteAvailabilityAbTestData.h"
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAbTestData.h"
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAdvertisingAbTestData.h"
#include "tests/game/AbTestPlugin/Runtime/Service/AbTestFixture.h"

namespace {

using AbTest::AbTestService;
using Game::GameServices::AbTestServices::InGameAbTestData;
using Game::GameServices::AbTestServices::InGameAdvertisingAbTestData;

// Made of the /v2 of the endpoint, the platform folder and the project name that Launch sets; a
// change to either setting there has to be repeated here, or the queued answers are never asked
// for.
constexpr const char* ManifestPath = "/v2/android/vellin-quarb-tobble.json";

class AbTestServiceTests : public AbTestTesting::AbTestFixture {
protected:
    void SetUp() override {
        AbTestFixture::SetUp();
        AbTest::AbTestDataBinding::BindRecord<InGameAbTestData>();
        AbTest::AbTestDataBinding::BindRecord<InGameAdvertisingAbTestData>();
    }

    // One launch: fresh records and service, started against the loopback server; true once Ready.
    bool Launch(int timeoutSeconds = 3, bool webClientOfTheSettings = false) {
        // New records on each launch, so a value found afterwards was filled by this launch and is
        // not left over from the one before.
        advertising = std::make_shared<InGameAdvertisingAbTestData>();
        inGame = std::make_shared<InGameAbTestData>();
        settings = std::make_shared<AbTest::ApiClient::V2::AbTestServiceSettings>();
        settings->SetEndpoint(server.Url("/v2"));
        settings->SetProjectName("vellin-quarb-tobble");
        settings->SetManifestRequestingTimeout(timeoutSeconds);
        settings->SetTestData({inGame, advertising});
        service = std::make_shared<AbTestService>();
        // Without the factory the service uses the client its settings provide. These settings
        // carry no event logger, which one test relies on to provoke a warning.
        if (!webClientOfTheSettings) {
            // Copies the shared pointer, so the client keeps this launch's logger even after
            // Relaunch puts another in the member.
            auto events = logger;
            service->SetApiClientFactory([events, this](const auto&) {
                auto data = Modules::General::DataStateService::Instance();
                return std::make_shared<AbTest::ApiClient::V2::WebApiClient>(
                    events, data, server.Url("/v2"), "vellin-quarb-tobble",
                    [this] { return service->ShouldUseTestUrl(); });
            });
        }
        completed = false;
        service->Initialize(settings, engine::Delegate<void()>([this] {
                                completed = true;
                                // Sampled inside the callback, which lets a test prove that the
                                // records were filled before completion was reported and not
                                // shortly after it.
                                delayAtCompletion = advertising->delayBetweenInterstitials();
                            }));
        return Until([this] { return completed; }) && service->IsReady();
    }
    engine::Json StoredState() const {
        // With no stored state the default text null parses to a JSON null, whereas an empty
        // string would be a parse error.
        return engine::Json::parse(engine::Preferences::GetString(AbTestService::ServiceDataKey, "null"));
    }

    std::shared_ptr<InGameAdvertisingAbTestData> advertising;
    std::shared_ptr<InGameAbTestData> inGame;
    std::shared_ptr<AbTest::ApiClient::V2::AbTestServiceSettings> settings;
    std::shared_ptr<AbTestService> service;
    bool completed = false;
    float delayAtCompletion = 0;
};

TEST_F(AbTestServiceTests, FirstLaunchJoinsStoresAndFillsBeforeReadyThen304KeepsIt) {
    server.Enqueue(ManifestPath, 200, SampleManifest(), {{"ETag", "\"v7\""}});
    ASSERT_TRUE(Launch());
    const std::string group = service->CurrentGroupName();
    ASSERT_TRUE(group == "fast_ads" || group == "slow_ads") << group;
    // Three layers can set this delay: the record's default is 60, the manifest's configuration
    // gives 45 and the group gives 20 or 90. Seeing 20 or 90 shows that the group is applied last.
    const float delay = group == "fast_ads" ? 20.0f : 90.0f;
    EXPECT_EQ(delayAtCompletion, delay) << "the group's value wins over the configuration's, before Ready";
    EXPECT_FALSE(inGame->isSubscriptionAvailable) << "a configuration key reaches every class that has it";
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // With nothing stored, the header still goes out, holding an empty pair of quotes.
    EXPECT_EQ(requests[0].Header("If-None-Match"), "\"\"");
    const engine::Json stored = StoredState();
    EXPECT_EQ(stored["ManifestVersion"], "2.0");
    EXPECT_EQ(stored["ManifestData"]["AbTestGroupName"], group);
    EXPECT_EQ(stored["ManifestData"]["ETag"], "v7") << "kept without its quotes";
    ASSERT_EQ(logger->Names(), std::vector<std::string>{"ab_test_join"});
    EXPECT_EQ(logger->events[0].parameters[1].second, group);

    // The advertising contract is answered by the game's record; the required SDK classes are there.
    auto byContract = service->GetTestData<Modules::Advertising::IInGameAdvertisingAbTestData>();
    // The cast makes both sides pointers to the same base class; with several bases, the address
    // of the interface part may differ from that of the whole record.
    EXPECT_EQ(byContract.get(),
              static_cast<Modules::Advertising::IInGameAdvertisingAbTestData*>(advertising.get()));
    EXPECT_NE(service->GetTestData<Modules::General::Abstraction::ModulesSamplingAbTestData>(), nullptr);

    Relaunch();
    // The empty body leaves the stored state as the only source for the group, the delay and the
    // restored model.
    server.Enqueue(ManifestPath, 304, "");
    ASSERT_TRUE(Launch());
    // The tag is stored without quotes, so they have to be put back when it is sent. The request
    // log spans both launches, hence the last entry.
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "\"v7\"");
    EXPECT_EQ(service->CurrentGroupName(), group) << "the group is sticky";
    EXPECT_EQ(advertising->delayBetweenInterstitials(), delay) << "filled from the stored manifest";
    ASSERT_NE(service->RemoteManifestModel(), nullptr) << "the server model is restored on 304";
    EXPECT_EQ(service->RemoteManifestModel()->RemoteConfig()->Version(), "7");
    EXPECT_TRUE(logger->events.empty());
}

TEST_F(AbTestServiceTests, ErrorAnswersAreRetriedOnceAndKeepTheStoredManifest) {
    for (const int code : {404, 503}) {
        Relaunch();
        // Cleared after Relaunch, which reopens the preferences, so each code is met by a device
        // without a stored group.
        engine::Preferences::DeleteAll();
        server.Enqueue(ManifestPath, code, "down");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(Launch());
        // The second attempt comes only after a pause, so even an immediate error answer makes the
        // launch last at least this long.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(950));
        EXPECT_EQ(service->CurrentGroupName(), "hardcoded") << code;
        ASSERT_EQ(logger->events.size(), 1u);
        EXPECT_EQ(logger->events[0].parameters[2].second, "1");
        EXPECT_EQ(advertising->delayBetweenInterstitials(), 60.0f) << "defaults stay";
    }
    // Two codes with two sends each make four requests; the server keeps its count across
    // Relaunch.
    EXPECT_EQ(server.RequestCount(ManifestPath), 4u) << "each launch sends twice";

    // A stored group survives a failing server.
    Relaunch();
    engine::Preferences::DeleteAll();
    server.Enqueue(ManifestPath, 200, SampleManifest());
    ASSERT_TRUE(Launch());
    const std::string group = service->CurrentGroupName();
    Relaunch();
    server.Enqueue(ManifestPath, 503, "");
    ASSERT_TRUE(Launch());
    EXPECT_EQ(service->CurrentGroupName(), group);
    // The fallback to a stored group is not a new join, so nothing is sent.
    EXPECT_TRUE(logger->events.empty());
}

TEST_F(AbTestServiceTests, BadBodiesAndStallsStillReachReady) {
    struct Case {
        const char* name;
        tobble::testing::ScriptedAnswer answer;
        const char* description;
    };
    // The first two bodies arrive with status 200 and fail later: one is not JSON at all, the
    // other is valid JSON with a list where the configuration belongs. Both must report the same
    // description.
    Case cases[] = {
        {"not JSON", {200, {}, "<html>", 0, 0, false}, "Failed to parse AB Test manifest."},
        {"JSON not fitting",
         {200, {}, R"({"config":[1,2]})", 0, 0, false},
         "Failed to parse AB Test manifest."},
        {"stall past the time-out",
         {200, {}, SampleManifest(), 2500, 0, false},
         "Failed to receive remote manifest due to timeout."},
    };
    for (auto& test : cases) {
        Relaunch();
        engine::Preferences::DeleteAll();
        server.Enqueue(ManifestPath, test.answer);
        engine::ScopedLogCapture capture;
        // One second in place of the default three, so that the stalled answer comes too late.
        ASSERT_TRUE(Launch(1)) << test.name;
        EXPECT_EQ(service->CurrentGroupName(), "hardcoded") << test.name;
        ASSERT_EQ(logger->events.size(), 1u) << test.name;
        EXPECT_EQ(logger->events[0].parameters[2].second, "1") << test.name;
        // The fourth event parameter carries the reason for the fallback, the third the error
        // flag.
        EXPECT_EQ(logger->events[0].parameters[3].second, test.description) << test.name;
        // The hardcoded group is stored like a drawn one.
        EXPECT_EQ(StoredState()["ManifestData"]["AbTestGroupName"], "hardcoded");
    }
}

TEST_F(AbTestServiceTests, TestSwitchAndSettingsClientBuildTheAddress) {
    AbTestService switcher;
    // Set on one service and obeyed by another that Launch creates later, so the switch must
    // outlive the instance it was set through.
    switcher.SetShouldUseTestUrl(true);
    server.Enqueue("/v2/test/android/vellin-quarb-tobble.json", 200, SampleManifest());
    engine::ScopedLogCapture capture;
    // Uses the client built by the settings, so the test address is checked without the factory
    // defined in Launch.
    ASSERT_TRUE(Launch(3, true));
    EXPECT_EQ(server.Requests().at(0).path, "/v2/test/android/vellin-quarb-tobble.json");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "A/B test service requires analytics service."));
    EXPECT_NE(service->CurrentGroupName(), "hardcoded");
}

TEST_F(AbTestServiceTests, GetTestDataAndHandSetManifests) {
    // Never initialized, so asking it for data must throw.
    AbTestService idle;
    try {
        idle.GetTestData<InGameAbTestData>();
        // Reached only when no exception was thrown; without it, a silent success would pass the
        // test.
        ADD_FAILURE() << "no error before Ready";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "The service is not ready.");
    }
    // A failed request still leads to Ready and leaves the records at their defaults, so later
    // changes can only come from the manifests set by hand.
    server.Enqueue(ManifestPath, 503, "");
    ASSERT_TRUE(Launch());
    try {
        // Launch registers just two game records, and this class is not among those the service
        // adds by itself, unlike the sampling data.
        service->GetTestData<Modules::General::Abstraction::RemoteAvailabilityAbTestData>();
        ADD_FAILURE() << "no error for an unregistered class";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(),
                     "Test data of type 'RemoteAvailabilityAbTestData' does not exist in the collection.");
    }

    auto model = AbTest::ApiClient::V2::AbTestManifestModel::FromJson(engine::Json::parse(SampleManifest()));
    // The group's values are passed separately from the model, and the records are refilled and
    // the state stored before the call returns.
    service->SetManifest(model, "slow_ads", engine::Json::parse(R"({"delayBetweenInterstitials": 90})"), "e");
    EXPECT_EQ(advertising->delayBetweenInterstitials(), 90.0f);
    EXPECT_EQ(StoredState()["ManifestData"]["AbTestGroupName"], "slow_ads");
    // With no group values the delay goes from 90 to the configuration's 45, not to the default of
    // 60, so the configuration is applied again on each call.
    service->SetManifest(model, "hardcoded", engine::Json(), "");
    EXPECT_EQ(advertising->delayBetweenInterstitials(), 45.0f) << "configuration values only";

    // Two keys that must survive the reset and one ordinary preference that must not.
    engine::Preferences::SetString("analytics_event_cache", "[1]");
    engine::Preferences::SetString("cached_subscriptions_server_requests", "[2]");
    engine::Preferences::SetInt("sound_enabled", 1);
    service->ResetAbTestData();
    EXPECT_FALSE(engine::Preferences::HasKey(AbTestService::ServiceDataKey));
    EXPECT_FALSE(engine::Preferences::HasKey("sound_enabled")) << "every other preference is wiped";
    EXPECT_EQ(engine::Preferences::GetString("analytics_event_cache"), "[1]")
        << "undelivered events are kept";
    EXPECT_EQ(engine::Preferences::GetString("cached_subscriptions_server_requests"), "[2]");
}

}  // namespace
