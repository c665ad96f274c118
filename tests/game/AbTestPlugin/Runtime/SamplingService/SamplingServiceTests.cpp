#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/AbTestPlugin/Runtime/SamplingService/SamplingService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ModulesSamplingAbTestData.h"
#include "tests/game/AbTestPlugin/Runtime/Service/AbTestFixture.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/AbTestStandIn.h"

namespace {

namespace Abstraction = Modules::General::Abstraction;
using Modules::AbTest::SamplingService;

// Module keys of the default configuration, in the order in which the service draws for them; the
// twin generator in the first test depends on that order.
constexpr const char* Adjust = "Modules.Adjust.AdjustAnalyticsServiceImplementor";
constexpr const char* AppsFlyer = "Modules.AppsFlyer.AppsFlyerAnalyticsServiceImplementor";
constexpr const char* Firebase = "Modules.Firebase.FirebaseAnalyticsServiceImplementor";

class SamplingServiceTests : public AbTestTesting::AbTestFixture {
protected:
    // One launch with the configuration and a generator of the seed.
    std::shared_ptr<SamplingService> Launch(std::shared_ptr<Abstraction::ModulesSamplingAbTestData> config,
                                            int seed = 5) {
        auto abTest = std::make_shared<NetworkTesting::AbTestStandIn>();
        abTest->answer = [config](Modules::General::Ioc::Type) { return config; };
        auto service = std::make_shared<SamplingService>();
        // The generator has to be in place before Initialize, since the draws and the join events
        // happen during that call.
        service->SetRandom(std::make_shared<engine::RandomGenerator>(seed));
        service->Initialize(logger, abTest, Modules::General::DataStateService::Instance());
        return service;
    }
};

TEST_F(SamplingServiceTests, NewDeviceDrawsOncePerModuleAndLaterLaunchesKeepTheDecisions) {
    auto config = std::make_shared<Abstraction::ModulesSamplingAbTestData>();
    auto service = Launch(config, 5);
    // The same seed yields the same sequence, so the twin foretells each draw. Against the default
    // of 95 percent, a draw of 94 blocks the module and a draw of 95 lets it join.
    engine::RandomGenerator twin(5);
    const bool adjustOut = twin.Next(0, 100) < 95;
    const bool appsFlyerOut = twin.Next(0, 100) < 95;
    EXPECT_EQ(service->IsBlockingEventsEnabledForModule(Adjust), adjustOut);
    EXPECT_EQ(service->IsBlockingEventsEnabledForModule(AppsFlyer), appsFlyerOut);
    // No draw from 0 upwards is below 0, so this module joins whatever the seed.
    EXPECT_FALSE(service->IsBlockingEventsEnabledForModule(Firebase)) << "drop percent 0 joins";
    EXPECT_EQ(service->FindBlockedEventsListForModule(Adjust).size(), 71u);
    EXPECT_TRUE(service->FindBlockedEventsListForModule("Unknown").empty());
    std::vector<std::pair<std::string, std::string>> joins;
    for (const auto& event : logger->events) {
        ASSERT_EQ(event.name, "analytics_join");
        joins.push_back(event.parameters.at(0));
    }
    // Built from the twin's results in draw order, so the comparison checks which modules joined
    // and also the order of their events. Firebase is in the list for any seed.
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& [name, out] :
         {std::make_pair(Adjust, adjustOut), std::make_pair(AppsFlyer, appsFlyerOut),
          std::make_pair(Firebase, false)}) {
        if (!out) {
            expected.emplace_back("module_name", name);
        }
    }
    EXPECT_EQ(joins, expected);

    // A second launch (new process, other seed) draws nothing and sends nothing.
    Relaunch();
    // The different seed would probably change a fresh draw, and Relaunch has replaced the logger,
    // so an empty event list speaks for this launch alone.
    auto again = Launch(std::make_shared<Abstraction::ModulesSamplingAbTestData>(), 99);
    EXPECT_TRUE(logger->events.empty());
    EXPECT_EQ(again->IsBlockingEventsEnabledForModule(Adjust), adjustOut);
    EXPECT_EQ(again->IsBlockingEventsEnabledForModule(AppsFlyer), appsFlyerOut);
}

TEST_F(SamplingServiceTests, MigrationRedrawsOneJoinedDecisionOnce) {
    auto config = std::make_shared<Abstraction::ModulesSamplingAbTestData>();
    Abstraction::ModulesSamplingAbTestData::PerModule modules;
    modules.Add("M", std::make_shared<Abstraction::SamplingAbTestData>(0, std::vector<std::string>{"e"}));
    config->SetSamplingTestDataPerModule(modules);
    Launch(config);  // percent 0: joined, stored
    ASSERT_EQ(logger->Names(), std::vector<std::string>{"analytics_join"});

    // The map holds shared pointers, so this change reaches the record already inside the
    // configuration without setting the map again.
    modules["M"]->SetSamplingDropPercent(100);
    config->SetIsSamplingMigrationAllowed(true);
    Relaunch();
    auto migratedService = Launch(config);
    // Each draw below 100 blocks, so the outcome does not depend on the seed.
    EXPECT_TRUE(migratedService->IsBlockingEventsEnabledForModule("M")) << "re-drawn at 100 percent";
    EXPECT_TRUE(logger->events.empty()) << "sampled out: no join";
    const auto stored = engine::Json::parse(engine::Preferences::GetString(SamplingService::StorageKey));
    EXPECT_EQ(stored["IsEventSamplingMigrated"], true);
    // The stored flag is true for a module whose events are blocked, not for one that joined.
    EXPECT_EQ(stored["DataPerModule"]["M"]["IsEventSamplingEnabled"], true);
    EXPECT_EQ(stored["DataPerModule"]["M"]["EventSamplingData"], engine::Json::array({"e"}));

    // At 0 percent a second redraw would let the module join, so a module that is still blocked
    // proves that the stored decision was used.
    modules["M"]->SetSamplingDropPercent(0);
    Relaunch();
    EXPECT_TRUE(Launch(config)->IsBlockingEventsEnabledForModule("M")) << "never re-drawn twice";
}

}  // namespace
