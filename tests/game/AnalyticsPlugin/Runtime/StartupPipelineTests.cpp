/*
 * Starts the analytics services on the initialization queue, sends two level events and compares
 * what the two back-ends recorded with the expected order. Launch puts the settings into the
 * service container, queues the services that read them and waits for the queue's completion
 * callback. The test then lets both back-ends go idle before it reads their records, because it
 * compares whole lists. The queue and the container are global, so both are cleared after the
 * test, and the queue before it as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestServiceSettings.h"
#include "game/AbTestPlugin/Runtime/SamplingService/SamplingService.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestService.h"
#include "game/AdjustPlugin/Runtime/Scripts/AdjustAnalyticsServiceImplementor.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManager.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManagerSettings.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsProcessor.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonEvents.h"
#include "game/CairnetPlugin/Runtime/Storage/PersistentStorage.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseAnalyticsServiceImplementor.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/game/AnalyticsPlugin/Runtime/AnalyticsFixture.h"

namespace AnalyticsTesting {
namespace {

using Modules::General::InitializationQueue;
using Modules::General::Services;
namespace Abstraction = Modules::General::Abstraction;

// The analytics part of the game's start-up on the real queue: the A/B service (no endpoint: the
// default manifest), the manager, the processor with both back-ends on the desktop stand-ins, and
// the sampling; then a bout's level events.
class StartupPipelineTest : public AnalyticsFixture {
protected:
    // The queue is emptied once more before the launch, so that nothing queued earlier in the same
    // process starts along with this test's services.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        InitializationQueue::Reset();
    }
    // Taken down in reverse: the queue and the services go while what the base fixture set up
    // still stands.
    void TearDown() override {
        InitializationQueue::Reset();
        Services::Reset();
        AnalyticsFixture::TearDown();
    }

    // Answers whether start-up completed while Until was waiting. Callers must assert on it, since
    // the service lookups that follow need a finished queue.
    bool Launch() {
        auto abSettings = std::make_shared<AbTest::ApiClient::V2::AbTestServiceSettings>();
        abSettings->SetEndpoint("");
        abSettings->SetProjectName("vellin-quarb-tobble");
        abSettings->SetTestData({std::make_shared<Modules::Firebase::AdRevenue::AdRevenueAbTestData>()});
        // Registered ahead of Apply, so that the settings are in the container by the time the
        // queue starts the services.
        Services::CreateServiceSingleton<Abstraction::IAbTestServiceSettings,
                                         AbTest::ApiClient::V2::AbTestServiceSettings>(abSettings);

        auto adjustSettings = std::make_shared<Modules::Adjust::ZkAdjustSettings>();
        // Only these three events have a token here. The attribution check at the end expects just
        // these tokens, so ab_test_join and analytics_join must add none.
        adjustSettings->eventTokenList = {
            {"session_start", "tok-session"}, {"level_start", "tok-start"}, {"level_finish", "tok-finish"}};
        auto settings = std::make_shared<Modules::Analytics::AnalyticsManagerSettings>();
        // The two implementor types are also the keys by which the test later gets each back-end
        // from the processor.
        settings->SetServices(
            {std::make_shared<Modules::Adjust::AdjustAnalyticsServiceImplementor>(adjustSettings),
             std::make_shared<Modules::Firebase::FirebaseAnalyticsServiceImplementor>(
                 std::make_shared<Modules::Firebase::ZkFirebaseSettings>())});
        Services::CreateServiceSingleton<Abstraction::IAnalyticsManagerSettings,
                                         Modules::Analytics::AnalyticsManagerSettings>(settings);

        // Links the queue's completion callback to the polling in Until: the flag turns true only
        // when the queue reports that it is done.
        bool done = false;
        InitializationQueue::Instance()
            .AddService<Modules::General::DataStateService>()
            .AddService<Modules::Analytics::AnalyticsManager>()
            .AddService<AbTest::AbTestService>()
            .AddService<Modules::Analytics::AnalyticsProcessor>()
            .AddService<Modules::AbTest::SamplingService>()
            .SetOnComplete([&done] { done = true; });
        InitializationQueue::Instance().Apply();
        return Until([&done] { return done; });
    }
};

TEST_F(StartupPipelineTest, AFirstLaunchCarriesEveryEventIntoTheStandInsFilesInCallOrder) {
    // Opened before Launch, so that the messages of the start-up itself are among the entries
    // searched at the end.
    engine::ScopedLogCapture capture;
    ASSERT_TRUE(Launch());
    Modules::Analytics::CommonEvents::SendLevelStart(1, "2");
    Modules::Analytics::CommonEvents::SendLevelFinish(
        1, 14, Modules::Analytics::CommonEvents::LevelResult::Complete, "2");
    // Delivery can lag behind the send calls, so each back-end is drained before its records are
    // read; otherwise the last events could be missing from the lists.
    Services::GetService<Abstraction::IAnalyticsProcessor>()
        ->GetService<Modules::Firebase::FirebaseAnalyticsServiceImplementor>()
        ->WaitIdle();
    Services::GetService<Abstraction::IAnalyticsProcessor>()
        ->GetService<Modules::Adjust::AdjustAnalyticsServiceImplementor>()
        ->WaitIdle();

    // Only the analytics module always joins; the other modules' joins depend on their draws.
    std::vector<std::string> names;
    for (const auto& line : AnalyticsEvents()) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        const bool drawnJoin = line.rfind("analytics_join", 0) == 0 &&
                               line.find("module_name=Modules.Firebase.") == std::string::npos;
        if (!drawnJoin) {
            // Keeps the text up to the first space, the event's name. A join also keeps the rest
            // of its line, so that the expected list can tell which module joined.
            names.push_back(line.substr(0, line.find(' ')) +
                            (line.rfind("analytics_join", 0) == 0 ? line.substr(line.find(' ')) : ""));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "ab_test_join",
                         "analytics_join module_name=Modules.Firebase.FirebaseAnalyticsServiceImplementor",
                         "session_start", "level_start", "level_finish"}));

    std::vector<std::string> tokens;
    for (const auto& record : AttributionRecords()) {
        if (record["call"] == "TrackEvent") {
            tokens.push_back(record["token"].get<std::string>());
        }
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"tok-session", "tok-start", "tok-finish"}));
    EXPECT_FALSE(Modules::General::CustomPreferences::HasKey(
        Modules::Analytics::AnalyticsManager::AnalyticsEventCache));

    // No identifier of the device or the install reaches the log.
    const std::string uid = Modules::Cairnet::Storage::PersistentStorage::Get("qh_uid");
    std::string deviceId;
    // The assertion below needs the callback to have run by the time this call returns.
    Modules::General::DeviceInfo::RequestDeviceId([&deviceId](const std::string& id) { deviceId = id; });
    // An empty string is found at position 0 of any message, so a missing identifier would make
    // every check in the loop fail; it is caught here under its own name instead.
    ASSERT_FALSE(uid.empty());
    ASSERT_FALSE(deviceId.empty());
    for (const auto& entry : capture->Entries()) {
        EXPECT_EQ(entry.message.find(uid), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(deviceId), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace AnalyticsTesting
