#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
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
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/game/AnalyticsPlugin/Runtime/Scripts/AnalyticsFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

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
    void SetUp() override { AnalyticsFixture::SetUp(); }
    void TearDown() override {
        Basement::GameState::Forget();
        AnalyticsFixture::TearDown();
    }

    bool Launch() {
        auto abSettings = std::make_shared<AbTest::ApiClient::V2::AbTestServiceSettings>();
        abSettings->SetEndpoint("");
        abSettings->SetProjectName("vellin-quarb-tobble");
        abSettings->SetTestData({std::make_shared<Modules::Firebase::AdRevenue::AdRevenueAbTestData>()});
        Services::CreateServiceSingleton<Abstraction::IAbTestServiceSettings,
                                         AbTest::ApiClient::V2::AbTestServiceSettings>(abSettings);

        auto adjustSettings = std::make_shared<Modules::Adjust::ZkAdjustSettings>();
        adjustSettings->appToken = "app-token-kept-secret";
        adjustSettings->eventTokenList = {
            {"session_start", "tok-session"}, {"level_start", "tok-start"}, {"level_finish", "tok-finish"}};
        auto settings = std::make_shared<Modules::Analytics::AnalyticsManagerSettings>();
        settings->SetServices(
            {std::make_shared<Modules::Adjust::AdjustAnalyticsServiceImplementor>(adjustSettings),
             std::make_shared<Modules::Firebase::FirebaseAnalyticsServiceImplementor>(
                 std::make_shared<Modules::Firebase::ZkFirebaseSettings>())});
        Services::CreateServiceSingleton<Abstraction::IAnalyticsManagerSettings,
                                         Modules::Analytics::AnalyticsManagerSettings>(settings);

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
    // A debug build, which logs the most.
    struct DebugBuild {
        DebugBuild() { engine::Application::SetDebugBuild(true); }
        ~DebugBuild() { engine::Application::SetDebugBuild(false); }
    } debugBuild;
    engine::ScopedLogCapture capture;
    ASSERT_TRUE(Launch());
    Modules::Analytics::CommonEvents::SendLevelStart(1, "2");
    Modules::Analytics::CommonEvents::SendLevelFinish(
        1, 14, Modules::Analytics::CommonEvents::LevelResult::Complete, "2");
    Services::GetService<Abstraction::IAnalyticsProcessor>()
        ->GetService<Modules::Firebase::FirebaseAnalyticsServiceImplementor>()
        ->WaitIdle();
    Services::GetService<Abstraction::IAnalyticsProcessor>()
        ->GetService<Modules::Adjust::AdjustAnalyticsServiceImplementor>()
        ->WaitIdle();

    // Only the analytics module always joins; the other modules' joins depend on their draws.
    std::vector<std::string> names;
    for (const auto& line : AnalyticsEvents()) {
        const bool drawnJoin = line.rfind("analytics_join", 0) == 0 &&
                               line.find("module_name=Modules.Firebase.") == std::string::npos;
        if (!drawnJoin) {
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

    // No identifier of the device, the install or the attribution, and no token, reaches the log.
    const std::string uid = Modules::Cairnet::Storage::PersistentStorage::Get("qh_uid");
    std::string deviceId;
    Modules::General::DeviceInfo::RequestDeviceId([&deviceId](const std::string& id) { deviceId = id; });
    auto installation = analyticsSdk->FetchInstallationId();  // The kept id, as the back-end got it.
    ASSERT_TRUE(analyticsSdk->WaitIdle());
    const std::string installationId = installation->Id().value_or("");
    const std::string attributionId = attributionSdk->Adid();
    const std::vector<std::string> secrets = {
        uid,           deviceId,    installationId, attributionId, "app-token-kept-secret",
        "tok-session", "tok-start", "tok-finish"};
    for (const auto& secret : secrets) {
        ASSERT_FALSE(secret.empty());
        for (const auto& entry : capture->Entries()) {
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << secret << " in: " << entry.message;
        }
    }
}

// A process killed at any moment while it caches events (no processor yet) loses none it accepted:
// a child sends "cached_event" n=0,1,2... (going on from what its cache holds) and reports each one
// the manager accepted; the parent kills it at random moments, and a full launch on the same
// preferences file then carries every accepted event, in order, into the analytics stand-in's file.
constexpr const char* CachingChildPreferences = "TOBBLE_ANALYTICS_KILL_PREFERENCES";

void Say(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, text.data(), text.size());
}

TEST_F(StartupPipelineTest, CachingChild) {
    const char* preferences = std::getenv(CachingChildPreferences);
    if (preferences == nullptr) {
        GTEST_SKIP() << "run by StartupPipelineTest.EventsCachedByAKilledProcessAllArriveInOrder";
    }
    engine::Preferences::Open(preferences);
    Modules::Analytics::AnalyticsManager manager;
    int next = 0;
    if (!manager.CachedEvents().empty()) {
        for (const auto& [key, value] : manager.CachedEvents().back().parameters) {
            if (key == "n") {
                next = std::stoi(value) + 1;
            }
        }
    }
    Say("ready " + std::to_string(next));
    // A few dozen per run keep the whole test far below the cache's cap.
    for (int sent = 0; sent < 40; ++sent, ++next) {
        manager.SendEvent("cached_event", {{"n", std::to_string(next)}});
        Say("accepted " + std::to_string(next));
    }
    std::this_thread::sleep_for(std::chrono::seconds(30));
}

TEST_F(StartupPipelineTest, EventsCachedByAKilledProcessAllArriveInOrder) {
    const std::string preferences = (folder / "preferences.sqlite").string();
    engine::Preferences::Close();  // The children own the file until the launch below.
    std::mt19937 random(20261227);
    int lastAccepted = -1;
    const auto noteAccepted = [&lastAccepted](const std::string& line) {
        if (line.rfind("accepted ", 0) == 0) {
            lastAccepted = std::max(lastAccepted, std::stoi(line.substr(9)));
        }
    };
    for (int kill = 0; kill < 8; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        TobbleTestSupport::ChildProcess child(TobbleTestSupport::ChildProcess::SelfPath(),
                                              {"--gtest_filter=StartupPipelineTest.CachingChild"},
                                              {std::string(CachingChildPreferences) + "=" + preferences});
        std::optional<std::string> line;
        while ((line = child.ReadLine()) && line->rfind("ready ", 0) != 0) {
        }
        ASSERT_TRUE(line.has_value()) << "the child did not start";
        // Everything accepted before the kill was found again.
        EXPECT_GT(std::stoi(line->substr(6)), lastAccepted);
        const int accepted = 1 + static_cast<int>(random() % 30);
        for (int seen = 0; seen < accepted && (line = child.ReadLine()); ++seen) {
            noteAccepted(*line);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        child.Kill();
        child.Wait();
        while ((line = child.ReadLine(std::chrono::milliseconds(0))) && !line->empty()) {
            noteAccepted(*line);
        }
        // A killed child never tears down: its own scratch folders go here.
        for (const char* prefix : {"tobble-platform-", "tobble-net-"}) {
            TobbleTestSupport::TempFolder::RemoveLeftBy(prefix + std::to_string(child.Pid()) +
                                                        "-CachingChild");
        }
    }
    ASSERT_GE(lastAccepted, 8);

    Restart();
    ASSERT_TRUE(Launch());
    Modules::Analytics::CommonEvents::SendLevelStart(1, "2");
    ASSERT_TRUE(Services::GetService<Abstraction::IAnalyticsProcessor>()
                    ->GetService<Modules::Firebase::FirebaseAnalyticsServiceImplementor>()
                    ->WaitIdle());
    std::vector<int> arrived;
    for (const auto& event : AnalyticsEvents()) {
        if (event.rfind("cached_event ", 0) == 0) {
            arrived.push_back(std::stoi(event.substr(event.find("n=") + 2)));
        }
    }
    // Each once, in order; a record the kill caught after it was stored may come too.
    ASSERT_GT(static_cast<int>(arrived.size()), lastAccepted);
    for (std::size_t i = 0; i < arrived.size(); ++i) {
        ASSERT_EQ(arrived[i], static_cast<int>(i));
    }
    EXPECT_FALSE(Modules::General::CustomPreferences::HasKey(
        Modules::Analytics::AnalyticsManager::AnalyticsEventCache));
}

}  // namespace
}  // namespace AnalyticsTesting
