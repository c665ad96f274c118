/*
 * Drives the Firebase and Adjust analytics back-ends, the ad revenue milestone tracker and the
 * placeholder modules, and compares what reaches the fixture's recording SDKs with exact expected
 * values. A typical back-end test sets consent, subscribes to the start report, calls Initialize,
 * sends events and reads the recorded calls back in order. Some of that work finishes after the
 * sending call has returned, so WaitIdle or Until comes before such a read. Stored preferences and
 * static manager calls carry state from one step to the next, which makes the order of steps
 * inside a test significant.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/AdjustPlugin/Runtime/Scripts/AdjustAnalyticsServiceImplementor.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustSettings.h"
#include "game/FirebasePlugin/Runtime/Scripts/AdRevenue/AdRevenueTracker.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseAnalyticsServiceImplementor.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseAnalyticsDummy.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseCrashlyticsDummy.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseInitializationDummy.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseInstallationsDummy.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/game/AnalyticsPlugin/Runtime/Scripts/AnalyticsFixture.h"

namespace AnalyticsTesting {
namespace {

using Modules::Adjust::AdjustAnalyticsServiceImplementor;
using Modules::Adjust::ZkAdjustManager;
using Modules::Adjust::ZkAdjustSettings;
using Modules::Firebase::FirebaseAnalyticsServiceImplementor;
using Modules::Firebase::ZkFirebaseSettings;
using Modules::Firebase::AdRevenue::AdRevenueAbTestData;
using Modules::Firebase::AdRevenue::AdRevenueTracker;
using Modules::Firebase::AdRevenue::CountryGroup;
using Modules::General::CustomPreferences;
using Modules::General::Abstraction::InitializationStatus;

class BackEndTest : public AnalyticsFixture {
protected:
    // Starts the analytics back-end with the given consent and waits for its report.
    std::shared_ptr<FirebaseAnalyticsServiceImplementor> StartFirebase(std::optional<bool> consent) {
        auto backEnd =
            std::make_shared<FirebaseAnalyticsServiceImplementor>(std::make_shared<ZkFirebaseSettings>());
        // Install data and device id go in before Initialize because the start sequence sends them
        // on, as the qh_uid and qh_install_date properties and the user id.
        backEnd->SetInstallData({"install-uid", "01/02/2026 03:04:05"});
        backEnd->SetDeviceId("device-1");
        bool reported = false;
        // Subscribing before Initialize keeps a report raised during that call from being lost. A
        // status other than Success leaves the flag false, so the wait below fails.
        backEnd->OnServiceInitialized() +=
            engine::Delegate<void(Modules::General::Abstraction::IInitializable&, InitializationStatus)>(
                [&reported](Modules::General::Abstraction::IInitializable&, InitializationStatus status) {
                    reported = status == InitializationStatus::Success;
                });
        // With std::nullopt the consent call is skipped altogether, which is a different case from
        // passing false.
        if (consent) {
            backEnd->SetUserConsent(*consent);
        }
        backEnd->Initialize();
        // This has to be EXPECT, not ASSERT: the fatal gtest macros return without a value and do
        // not compile in a function that returns one.
        EXPECT_TRUE(Until([&] { return reported; }));
        return backEnd;
    }
    std::vector<std::string> Calls() {
        // Queued calls must be finished first, or the list read back could be short.
        analyticsSdk->WaitIdle();
        std::vector<std::string> lines;
        for (const auto& record : analyticsSdk->CallsFile().ReadAll()) {
            // Each record is compared as JSON text, so key names, key order and number format
            // count as well as the values.
            lines.push_back(record.dump());
        }
        return lines;
    }
    static std::shared_ptr<ZkAdjustSettings> AdjustSettings() {
        auto settings = std::make_shared<ZkAdjustSettings>();
        settings->appToken = "app-token";
        // af_purchase is listed twice. Purchases are later tracked with the first token, tok-p1,
        // and the repeated entry is turned down with an "already exists" log line.
        settings->eventTokenList = {
            {"af_purchase", "tok-p1"}, {"session_start", "tok-s"}, {"af_purchase", "tok-p2"}};
        return settings;
    }
};

TEST_F(BackEndTest, TheAnalyticsBackEndStartsAfterConsentThenSetsTheInstallRecordAndUserId) {
    auto backEnd = StartFirebase(true);
    // The order is strict: collection is switched on, then the two install properties are set,
    // then the user id. A call added to the start sequence or moved within it breaks this
    // comparison.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  R"({"call":"SetAnalyticsCollectionEnabled","enabled":true})",
                  R"({"call":"SetUserProperty","name":"qh_uid","value":"install-uid"})",
                  R"({"call":"SetUserProperty","name":"qh_install_date","value":"01/02/2026 03:04:05"})",
                  R"({"call":"SetUserId","userId":"device-1"})",
              }));

    backEnd->SendEvent("counted", EventParameters{{"count", "5"}});
    // A null parameter is kept instead of dropped and shows up in the recorded event as none=null.
    backEnd->SendConversionEvent("converted",
                                 ConversionParameters{{"value", 0.25}, {"n", 3}, {"none", nullptr}});
    backEnd->SendEvent("bare", EventParameters{});
    // The country code inside the JSON does not appear among the recorded parameters, while
    // currency=USD is added although the call passes no currency.
    backEnd->SendImpressionEvent("af_max_ilrd_revenue", R"({"country_code":"US"})", "unit", 0.5f, "s1");
    ASSERT_TRUE(backEnd->WaitIdle());
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{
                                     "counted count=5",
                                     "converted value=0.25 n=3 none=null",
                                     "bare",
                                     "af_max_ilrd_revenue unit_id=unit session_id=s1 value=0.5 currency=USD",
                                 }));
}

TEST_F(BackEndTest, CollectionFollowsConsentAndAStartBeforeConsentDoesNotQuit) {
    engine::ScopedLogCapture capture;
    // Starting without consent logs an error but must still report success, because StartFirebase
    // expects that report. Collection stays off until consent is given.
    StartFirebase(std::nullopt);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "You should call SetUserConsent method before Initialize!"));
    EXPECT_FALSE(engine::Application::IsQuitting());
    EXPECT_FALSE(analyticsSdk->IsCollectionEnabled());

    // Consent can change after the start through the static manager. A refusal is not final: the
    // later true switches collection on.
    Modules::Firebase::FirebaseManager::SetUserConsent(false);
    EXPECT_FALSE(analyticsSdk->IsCollectionEnabled());
    Modules::Firebase::FirebaseManager::SetUserConsent(true);
    EXPECT_TRUE(analyticsSdk->IsCollectionEnabled());
}

TEST_F(BackEndTest, MilestonesReportOnlyTheHighestNewlyReachedThreshold) {
    // The decimal point becomes an underscore and a whole number loses its fraction, so 0.5 gives
    // 0_5 and 1.0 gives 1.
    EXPECT_EQ(FirebaseAnalyticsServiceImplementor::MilestoneEventName("us", 0.5f), "us_revenue_0_5");
    EXPECT_EQ(FirebaseAnalyticsServiceImplementor::MilestoneEventName("tier1", 1.0f), "tier1_revenue_1");

    auto groups = std::make_shared<AdRevenueAbTestData::Groups>();
    // The thresholds are not in ascending order, and the codes differ in case from those used
    // below (US against us, de against DE). The tracker must therefore neither rely on sorted
    // input nor match codes by case.
    groups->Add("tier1", CountryGroup{{"US", "CA"}, {0.5f, 0.1f, 1.0f}});
    groups->Add("tier2", CountryGroup{{"de"}, {0.01f}});
    auto abData = std::make_shared<AdRevenueAbTestData>(groups);
    std::vector<std::string> reached;
    const auto record = [&reached](const std::string& group, float value) {
        reached.push_back(FirebaseAnalyticsServiceImplementor::MilestoneEventName(group, value));
    };
    {
        AdRevenueTracker tracker(abData);
        // Traced through: 0.05 is below 0.1 and reports nothing; adding 0.06 makes 0.11 and
        // reports 0.1; the negative amount is ignored; adding 1.0 makes 1.11, which passes both
        // 0.5 and 1 but reports only 1.
        tracker.AddRevenueNow(0.05f, "us", record);
        EXPECT_TRUE(reached.empty());
        tracker.AddRevenueNow(0.06f, "us", record);
        tracker.AddRevenueNow(-1.0f, "us", record);
        tracker.AddRevenueNow(1.0f, "us", record);
        EXPECT_EQ(reached, (std::vector<std::string>{"tier1_revenue_0_1", "tier1_revenue_1"}));
        EXPECT_EQ(CustomPreferences::GetString(AdRevenueTracker::CountryGroupKey), "tier1");
        EXPECT_FLOAT_EQ(CustomPreferences::GetFloat(AdRevenueTracker::TotalAdRevenueKey), 1.11f);
    }
    // A later run goes on from the stored total; equal to the last report, nothing new.
    reached.clear();
    {
        AdRevenueTracker tracker(abData);
        // The total goes from 1.11 to 1.12, and the highest threshold reached is still 1, the one
        // already reported.
        tracker.AddRevenueNow(0.01f, "", record);
        EXPECT_TRUE(reached.empty());
    }

    // A stored group the data no longer has is looked up again from the stored country code.
    CustomPreferences::SetString(AdRevenueTracker::CountryGroupKey, "gone");
    CustomPreferences::SetString(AdRevenueTracker::CountryCodeKey, "DE");
    // Earned total and last reported threshold are both zeroed, so the third run starts with
    // nothing earned or reported.
    CustomPreferences::SetFloat(AdRevenueTracker::TotalAdRevenueKey, 0);
    CustomPreferences::SetFloat(AdRevenueTracker::ReachedAdRevenueKey, 0);
    {
        AdRevenueTracker tracker(abData);
        // The stored DE wins over the US passed here: 0.02 reaches the 0.01 of tier2, whereas in
        // tier1 it would reach nothing, the lowest threshold there being 0.1.
        tracker.AddRevenueNow(0.02f, "US", record);
        EXPECT_EQ(reached, (std::vector<std::string>{"tier2_revenue_0_01"}));
    }

    // The bound is inclusive, so 0.5 against {0.1, 0.5} yields 0.5 itself. A value below the
    // lowest threshold, or an empty list, gives false in first.
    EXPECT_EQ(AdRevenueTracker::GetLowerBound({0.1f, 0.5f}, 0.5f), std::make_pair(true, 0.5f));
    EXPECT_EQ(AdRevenueTracker::GetLowerBound({0.1f, 0.5f}, 0.05f).first, false);
    EXPECT_EQ(AdRevenueTracker::GetLowerBound({}, 1.0f).first, false);
}

TEST_F(BackEndTest, TheAttributionBackEndTracksByTokenPurchasesAndAdRevenue) {
    // The wrappers' own lines are written in debug builds only.
    engine::Application::SetDebugBuild(true);
    engine::ScopedLogCapture capture;
    // The log capture is already in place here, so the duplicate token line is caught whether
    // construction or Initialize writes it.
    auto backEnd = std::make_shared<AdjustAnalyticsServiceImplementor>(AdjustSettings());
    bool started = false;
    backEnd->OnServiceInitialized() +=
        engine::Delegate<void(Modules::General::Abstraction::IInitializable&, InitializationStatus)>(
            [&started](Modules::General::Abstraction::IInitializable&, InitializationStatus status) {
                started = status == InitializationStatus::Success;
            });
    backEnd->SetUserConsent(true);
    backEnd->Initialize();
    // There is no wait here: this back-end must report its start before Initialize returns.
    ASSERT_TRUE(started);

    // level_start has no token in the settings, so it leaves a log line and no tracked record.
    backEnd->SendEvent("level_start", EventParameters{{"level_number", "1"}});
    backEnd->SendEvent("session_start", EventParameters{{"session_id", "s"}});
    // The queued events are finished before the purchases are logged, as tok-s is expected at
    // index 0, ahead of both purchases.
    ASSERT_TRUE(backEnd->WaitIdle());
    Modules::General::Abstraction::PurchaseData purchase("coins", "EUR", "4.99", "tx-1", "receipt",
                                                         "payload");
    purchase.SetGooglePlayJson("{}");
    backEnd->LogPurchase(purchase);
    // A price that is not a number does not drop the purchase: it is tracked with revenue 0,
    // checked at tracked[2].
    ZkAdjustManager::LogPurchase(
        Modules::General::Abstraction::PurchaseData("x", "USD", "n/a", "tx-2", "", ""));
    // The value as the stored cache gives it back: a 64-bit float.
    backEnd->SendConversionEvent(
        "ad_impression",
        ConversionParameters{
            {"ad_source", "net"}, {"value", 0.0021}, {"ad_format", "INTER"}, {"placement", "menu"}});

    const auto records = AttributionRecords();
    // Start plus the four tracked records makes five, the least the indexing below needs.
    ASSERT_GE(records.size(), 5U);
    EXPECT_EQ(records[0]["call"], "Start");
    EXPECT_EQ(records[0]["urlStrategy"], "india");
    EXPECT_EQ(records[0]["sendInBackground"], true);
    EXPECT_EQ(records[0]["sessionCallbackParameters"].dump().find("adid") != std::string::npos, true);
    std::vector<engine::Json> tracked;
    // Filtering by call name keeps other recorded calls from shifting the indexes checked below.
    for (const auto& record : records) {
        if (record["call"] == "TrackEvent" || record["call"] == "TrackAdRevenue") {
            tracked.push_back(record);
        }
    }
    ASSERT_EQ(tracked.size(), 4U);
    EXPECT_EQ(tracked[0]["token"], "tok-s");
    EXPECT_EQ(tracked[1]["token"], "tok-p1");
    EXPECT_DOUBLE_EQ(tracked[1]["revenue"].get<double>(), 4.99);
    EXPECT_EQ(tracked[1]["currency"], "EUR");
    EXPECT_EQ(tracked[1]["transactionId"], "tx-1");
    EXPECT_EQ(tracked[1]["purchaseToken"], "tx-1");
    EXPECT_DOUBLE_EQ(tracked[2]["revenue"].get<double>(), 0.0);
    EXPECT_EQ(tracked[3]["call"], "TrackAdRevenue");
    EXPECT_DOUBLE_EQ(tracked[3]["revenue"].get<double>(), 0.0021);
    EXPECT_EQ(tracked[3]["currency"], "USD");
    EXPECT_EQ(tracked[3]["adRevenueNetwork"], "net");
    EXPECT_TRUE(capture->Contains("[AdjustManager] missed eventToken for event with name: level_start"));
    EXPECT_TRUE(capture->Contains("[AdjustManager] eventToken with name: af_purchase already exists!"));
    engine::Application::SetDebugBuild(false);
}

TEST_F(BackEndTest, TheAttributionIdFallsBackToTheStoredOneAndPausesFollowTheApplication) {
    CustomPreferences::SetString(ZkAdjustManager::AdjustIdKey, "kept-id");
    EXPECT_EQ(ZkAdjustManager::GetAdjustUID(), "kept-id");

    ZkAdjustManager::SetUserConsent(false);
    ZkAdjustManager::Initialize(AdjustSettings(), "device");
    // The repeated Initialize must have no second effect: the expected list holds a single Start.
    ZkAdjustManager::Initialize(AdjustSettings(), "device");
    Modules::General::ZkApplicationStateRegister::ApplicationChangedState(false);
    Modules::General::ZkApplicationStateRegister::ApplicationChangedState(true);
    // The SDK is also not paused before the pause arrives, so the unpaused state alone proves
    // nothing; the count of five records shows that the resume was handled.
    ASSERT_TRUE(Until([&] { return !attributionSdk->IsPaused() && AttributionRecords().size() >= 5; }));
    std::vector<std::string> calls;
    for (const auto& record : AttributionRecords()) {
        calls.push_back(record["call"].get<std::string>() +
                        (record.contains("consent") ? (record["consent"].get<bool>() ? " 1" : " 0") : ""));
    }
    // The refused consent is sent twice, once after Start and again after Resume.
    EXPECT_EQ(calls, (std::vector<std::string>{"Start", "TrackMeasurementConsent 0", "Pause", "Resume",
                                               "TrackMeasurementConsent 0"}));
}

// The placeholders outside the module table: each start finishes at once, the installations one
// answers the empty id, and the crash-report one raises what it is handed as a plain error.
TEST(FirebasePlaceholderModules, StartAtOnceAnswerEmptyAndRaiseTheHandedError) {
    std::vector<std::shared_ptr<Modules::Firebase::IFirebaseModule>> modules{
        std::make_shared<Modules::Firebase::FirebaseAnalyticsDummy>(),
        std::make_shared<Modules::Firebase::FirebaseCrashlyticsDummy>(),
        std::make_shared<Modules::Firebase::FirebaseInitializationDummy>(),
        std::make_shared<Modules::Firebase::FirebaseInstallationsDummy>()};
    int started = 0;
    for (const auto& module : modules) {
        EXPECT_EQ(module->InitializationPriority(), 0);
        // The count is read right after the loop without waiting, so each placeholder must call
        // back before Initialize returns, and must accept a null first argument.
        module->Initialize(nullptr, [&] { ++started; });
    }
    EXPECT_EQ(started, 4);

    std::vector<std::string> ids;
    Modules::Firebase::FirebaseInstallationsDummy().FetchInstanceId(
        [&](const std::string& id) { ids.push_back(id); });
    // Exactly one answer is expected; a callback that never ran would leave ids without elements.
    EXPECT_EQ(ids, std::vector<std::string>{""});

    Modules::Firebase::FirebaseCrashlyticsDummy crashReports;
    try {
        // std::logic_error and std::runtime_error are siblings under std::exception, so the first
        // handler catches only an error passed through with its type unchanged. The second accepts
        // the new error, which must keep the message.
        crashReports.LogException(std::logic_error("broken state"));
        ADD_FAILURE() << "the handed error was swallowed";
    } catch (const std::logic_error&) {
        ADD_FAILURE() << "the error must be a new plain one";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "broken state");
    }
}

}  // namespace
}  // namespace AnalyticsTesting
