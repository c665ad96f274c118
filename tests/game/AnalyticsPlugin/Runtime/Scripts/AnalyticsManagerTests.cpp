/*
 * Checks that analytics calls made before a processor is available are kept in the preferences and
 * delivered later. Events, conversion events and user properties have a cache each; a call first
 * sends what waits in the cache of its own kind, then itself. The tests read the manager's cache
 * lists, the stored text and the calls recorded by the processor to see what was sent and what
 * still waits. Order matters throughout: a manager reads the stored caches when constructed, and
 * delivery can start once a processor is registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/game/AnalyticsPlugin/Runtime/Scripts/AnalyticsFixture.h"
#include "tests/game/AnalyticsPlugin/Runtime/Scripts/RecordingProcessor.h"

namespace AnalyticsTesting {
namespace {

using Modules::Analytics::AnalyticsManager;
using Modules::General::CustomPreferences;
using Modules::General::Services;
using Modules::General::Ioc::TypeOf;

// Starts each test without a processor; a test registers one at the point where delivery should
// become possible.
class AnalyticsManagerTest : public AnalyticsFixture {
protected:
    std::shared_ptr<RecordingProcessor> RegisterProcessor() {
        auto processor = std::make_shared<RecordingProcessor>();
        Services::CreateServiceSingleton<Modules::General::Abstraction::IAnalyticsProcessor,
                                         RecordingProcessor>(processor);
        return processor;
    }
    // A new process: the preferences reopened, the locator empty, a new manager reading the caches.
    std::unique_ptr<AnalyticsManager> NewRun() {
        // A processor registered in the last run is dropped here, so the test has to register one
        // again before the new manager can deliver.
        Services::Reset();
        Restart();
        return std::make_unique<AnalyticsManager>();
    }
};

TEST_F(AnalyticsManagerTest, CallsCachedBeforeTheProcessorReachItAfterARestartOldestFirst) {
    {
        // The scope ends the first manager before the restart, so the second one can know these
        // calls only from the preferences.
        AnalyticsManager manager;
        manager.SendEvent("ab_test_join", {{"group", "b"}});
        manager.SendEvent("no_parameters", {});
        manager.SendConversionEvent("ad_impression", {{"value", 0.25}, {"count", 3}, {"currency", "USD"}});
        manager.SetUserProperty("tier", "gold");
        EXPECT_TRUE(CustomPreferences::HasKey(AnalyticsManager::AnalyticsEventCache));
    }
    auto manager = NewRun();
    ASSERT_EQ(manager->CachedEvents().size(), 2U);
    auto processor = RegisterProcessor();

    manager->SendEvent("session_start", {{"session_id", "1"}});
    EXPECT_EQ(processor->calls, (std::vector<std::string>{"event ab_test_join group=b", "event no_parameters",
                                                          "event session_start session_id=1"}));
    EXPECT_FALSE(CustomPreferences::HasKey(AnalyticsManager::AnalyticsEventCache));
    // The other kinds wait for a call of their own kind.
    EXPECT_TRUE(CustomPreferences::HasKey(AnalyticsManager::AnalyticsConversionEventCache));
    EXPECT_TRUE(CustomPreferences::HasKey(AnalyticsManager::AnalyticsPropertyCache));

    processor->calls.clear();
    manager->SendConversionEvent("second", {});
    EXPECT_EQ(processor->calls,
              (std::vector<std::string>{"conversion ad_impression value=0.25 count=3 currency=USD",
                                        "conversion second"}));
    // Reloaded whole numbers are 64-bit integers, fractions 64-bit floats.
    EXPECT_EQ(processor->kinds,
              (std::vector<std::string>{"value:number", "count:number/int", "currency:string"}));
}

TEST_F(AnalyticsManagerTest, TypedEventsWaitForTheirBackEndOtherTypedKindsAreNotCached) {
    AnalyticsManager manager;
    auto processor = RegisterProcessor();
    // Just back-end A is present, so an event aimed at B has to wait, while the untyped one below
    // goes through and leaves nothing in the cache.
    processor->available = {TypeOf<ManagerBackendA>().FullName()};
    manager.SendEvent("early", {});
    processor->calls.clear();

    const std::string before = CustomPreferences::GetString(AnalyticsManager::AnalyticsEventCache);
    manager.SendEvent(TypeOf<ManagerBackendB>(), "for_b", {{"k", "v"}});
    EXPECT_TRUE(processor->calls.empty());
    ASSERT_EQ(manager.CachedEvents().size(), 1U);
    // The stored text changed during the call, so the waiting event is written at once and not at
    // some later save.
    EXPECT_NE(CustomPreferences::GetString(AnalyticsManager::AnalyticsEventCache), before);

    manager.SendConversionEvent(TypeOf<ManagerBackendB>(), "conversion_for_b", {});
    EXPECT_TRUE(manager.CachedConversionEvents().empty());

    // A flush that completes nothing leaves the stored list as it was.
    const std::string stored = CustomPreferences::GetString(AnalyticsManager::AnalyticsEventCache);
    processor->calls.clear();
    manager.SendEvent(TypeOf<ManagerBackendA>(), "for_a", {});
    // The flush offers for_b first, and it is recorded here even though it stays cached: being
    // handed over does not complete a record while its back-end is absent.
    EXPECT_EQ(processor->calls,
              (std::vector<std::string>{"event[ManagerBackendB] for_b k=v", "event[ManagerBackendA] for_a"}));
    EXPECT_EQ(CustomPreferences::GetString(AnalyticsManager::AnalyticsEventCache), stored);

    // Once the back-end is there, the typed record goes out and the key is deleted.
    processor->available.insert(TypeOf<ManagerBackendB>().FullName());
    processor->calls.clear();
    manager.SendEvent(TypeOf<ManagerBackendA>(), "again", {});
    EXPECT_EQ(processor->calls.front(), "event[ManagerBackendB] for_b k=v");
    EXPECT_TRUE(manager.CachedEvents().empty());
    EXPECT_FALSE(CustomPreferences::HasKey(AnalyticsManager::AnalyticsEventCache));
}

TEST_F(AnalyticsManagerTest, AFailingProcessorNeitherReachesTheCallerNorLosesTheCachedRecord) {
    AnalyticsManager manager;
    manager.SendEvent("boom", {});
    manager.SendEvent("fine", {});
    auto processor = RegisterProcessor();
    // Both events were cached without a processor. The flush meets boom first, logs its failure
    // and goes on, so fine and next are sent while boom alone stays for a later attempt.
    processor->throwOn = "boom";
    engine::ScopedLogCapture capture;

    EXPECT_NO_THROW(manager.SendEvent("next", {}));
    EXPECT_EQ(processor->calls, (std::vector<std::string>{"event fine", "event next"}));
    ASSERT_EQ(manager.CachedEvents().size(), 1U);
    EXPECT_EQ(manager.CachedEvents()[0].eventName, "boom");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "back-end down"));
}

TEST_F(AnalyticsManagerTest, TheCacheKeepsTheNewestRecordsUpToItsCap) {
    AnalyticsManager manager;
    engine::ScopedLogCapture capture;
    // With no processor each property is cached. Values run from 0 to the cap plus 1, two more
    // than fit, so 0 and 1 are dropped and 2 becomes the oldest.
    for (std::size_t i = 0; i < AnalyticsManager::MaxCachedRecords + 2; ++i) {
        manager.SetUserProperty("p", std::to_string(i));
    }
    ASSERT_EQ(manager.CachedUserProperties().size(), AnalyticsManager::MaxCachedRecords);
    EXPECT_EQ(manager.CachedUserProperties().front().value, "2");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "is full"));
}

TEST_F(AnalyticsManagerTest, DamagedStoredCachesGiveTheirReadableRecords) {
    // Text that is not a JSON array yields nothing, while inside an array each element stands
    // alone: the number 1 is skipped and the object after it is kept. Null is accepted for type
    // and parameters, but a text Complete, a numeric type or a numeric parameter value rejects the
    // record.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0},
        {"not json", 0},
        {"{\"Complete\":false}", 0},
        {"[1, {\"Complete\":false,\"type\":null,\"eventName\":\"ok\",\"parameters\":null}]", 1},
        {"[{\"Complete\":\"x\",\"type\":null,\"eventName\":\"bad\",\"parameters\":null}]", 0},
        {"[{\"Complete\":false,\"type\":7,\"eventName\":\"bad\",\"parameters\":null}]", 0},
        {"[{\"Complete\":false,\"type\":null,\"eventName\":\"p\",\"parameters\":{\"a\":1}}]", 0},
    };
    engine::ScopedLogCapture capture;
    for (const auto& [text, expected] : cases) {
        CustomPreferences::SetString(AnalyticsManager::AnalyticsEventCache, text);
        AnalyticsManager manager;
        EXPECT_EQ(manager.CachedEvents().size(), expected) << text;
    }
}

}  // namespace
}  // namespace AnalyticsTesting
