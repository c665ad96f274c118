/*
 * Sends the game's common events and compares what arrives at a recording processor as lines of
 * text. The fixture registers a real analytics manager and the recorder as services, so the static
 * senders need no further wiring. Calls() hides the changing ids and times and empties the record,
 * so each comparison covers only what was sent since the last one. Counters and flags persist in
 * the preferences during a test, so the order of the sends matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ScopedFakeClock.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManager.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonEvents.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonGameAnalyticsTracker.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/PlaytimeTimer.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationStateRegister.h"
#include "tests/game/AnalyticsPlugin/Runtime/Scripts/RecordingProcessor.h"
#include "tests/support/ScopedTimeZone.h"

namespace AnalyticsTesting {
namespace {

using Modules::Analytics::AnalyticsManager;
using Modules::Analytics::CommonEvents;
using Modules::Analytics::CommonGameAnalyticsTracker;
using Modules::General::CustomPreferences;
using Modules::General::Abstraction::AdModule;

class CommonEventsTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAnalyticsManager,
                                                           AnalyticsManager>(
            std::make_shared<AnalyticsManager>());
        // The same instance that is registered as the service, so the tests can read and clear its
        // record directly.
        processor = RegisterRecordingProcessor();
    }
    // The calls so far, with the session id, the event id and the send time shown as "*".
    std::vector<std::string> Calls() {
        std::vector<std::string> lines;
        // Takes each line by value, because it is edited below.
        for (auto line : processor->calls) {
            // Hides only the id of the current session. A line sent in an earlier session would
            // keep its old id in plain text.
            line = ReplaceAll(line, CommonEvents::SessionId(), "*");
            for (const std::string key : {"eventId=", "send_time="}) {
                const auto at = line.find(key);
                if (at == std::string::npos) {
                    continue;
                }
                const auto start = at + key.size();
                // An event id ends at the next space. The send time contains a space itself, so it
                // is cut by width: ten characters of date, one space and eight of time make 19.
                auto end = key == "eventId=" ? line.find(' ', start) : start + 19;
                // When the event id is the last parameter, find returns npos; this brings the end
                // back to the length of the line.
                end = std::min(end, line.size());
                const std::string value = line.substr(start, end - start);
                // The time's shape has to be checked before the replacement, which would hide a
                // malformed value.
                EXPECT_TRUE(key == "eventId=" || HasShape(value, "dd/dd/dddd dd:dd:dd")) << value;
                line.replace(start, end - start, "*");
            }
            lines.push_back(line);
        }
        processor->calls.clear();
        return lines;
    }

    std::shared_ptr<RecordingProcessor> processor;
};

TEST_F(CommonEventsTest, TheCatalogueNamesEventsAndOrdersTheirParameters) {
    CommonEvents::SendSessionStart();
    const std::string& id = CommonEvents::SessionId();
    // Asserted because the next line subtracts 18 from the size, which would wrap round for a
    // shorter id. The 18 characters are a dot and 17 digits.
    ASSERT_GT(id.size(), 18U);
    EXPECT_TRUE(HasShape(id.substr(id.size() - 18), ".ddddddddddddddddd")) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789."), std::string::npos) << id;
    CommonEvents::SendLevelStart(3, "7");
    // An empty level id leaves the level_id parameter out altogether, whereas the empty error
    // description of the ad event below is still sent as "error_description=".
    CommonEvents::SendLevelStart(4, "");
    // Extra parameters are added after the fixed ones.
    CommonEvents::SendLevelFinish(3, 12, CommonEvents::LevelResult::Skip, "7", {{"extra", "x"}});
    // The event's name is built from the first two arguments, here "max" and "video" giving
    // max_video_show.
    CommonEvents::SendAdShow("max", "video", "Success", 40, "", "unit", "menu", 2);
    CommonEvents::SendAdAvailabilityCheck("max", "interstitial", false, "menu", "none", 1);
    CommonEvents::SendSessionFinish(65);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "event session_start session_id=*",
                  "event level_start level_number=3 session_id=* level_id=7",
                  "event level_start level_number=4 session_id=*",
                  "event level_finish level_number=3 time=12 status=Skip session_id=* level_id=7 extra=x",
                  "event max_video_show delay=40 placement=menu unit_id=unit status=Success "
                  "error_description= send_time=* session_id=* ad_counter=2 eventId=*",
                  "event max_interstitial_availability_check ad_availability_status=False session_id=* "
                  "placement=menu error_description=none send_time=* ad_counter=1 eventId=*",
                  "event session_finish time=65 session_id=*",
              }));
    const int eventId = std::stoi(CommonEvents::GetEventIdParam());
    EXPECT_GE(eventId, 0);
    EXPECT_LT(eventId, 1000);
}

TEST_F(CommonEventsTest, MilestoneCountersSendAtTheirSteps) {
    // A rewarded video counts in its own counter and in the one shared with interstitials, so the
    // first show sends two events.
    CommonEvents::SendAdShowOptimizationEvent(AdModule::RewardedVideo);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"event rewarded_shown count=1",
                                                 "event interstitials_and_rewarded_shown count=1"}));
    // A banner sends nothing and leaves the shared counter at 1, as the total of 5 below confirms.
    CommonEvents::SendAdShowOptimizationEvent(AdModule::Banner);
    // These bring the interstitial counter to 3 and the shared one to 4. Only the first
    // interstitial is a milestone.
    for (int i = 0; i < 3; ++i) {
        CommonEvents::SendAdShowOptimizationEvent(AdModule::Interstitial);
    }
    EXPECT_EQ(Calls(), (std::vector<std::string>{"event interstitials_shown count=1"}));
    // The fourth interstitial takes the shared counter to 1 + 4 = 5, which is a milestone, while 4
    // in its own counter is not.
    CommonEvents::SendAdShowOptimizationEvent(AdModule::Interstitial);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"event interstitials_and_rewarded_shown count=5"}));
    EXPECT_EQ(CustomPreferences::GetInt(CommonEvents::ShownInterstitialsAndRewardedVideos, 0), 5);

    // The amount sent is the total rounded down to a full thousand: 2500 sends 2000, and 2900 lies
    // in the same thousand and sends nothing. Spending 999 stays below the first thousand, and 1
    // more reaches it.
    CommonEvents::SendEarnedSoftCurrency(2500);
    CommonEvents::SendEarnedSoftCurrency(400);
    CommonEvents::SendSpentSoftCurrency(999);
    CommonEvents::SendSpentSoftCurrency(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"event earned_soft_currency amount=2000",
                                                 "event spent_soft_currency amount=1000"}));
    // The stored total is the exact sum; only the amount in the event is rounded.
    EXPECT_EQ(CustomPreferences::GetInt(CommonEvents::EarnedSoftCurrency, 0), 2900);

    // The number passed in is itself the count. 2, 25, 45 and 210 are skipped, the last showing
    // that being a multiple of ten is not enough at that height.
    for (const int level : {1, 2, 3, 7, 20, 25, 30, 40, 45, 200, 210}) {
        CommonEvents::SendMatchesCount(level);
    }
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"event matches_count count=1", "event matches_count count=3",
                                        "event matches_count count=7", "event matches_count count=20",
                                        "event matches_count count=30", "event matches_count count=40",
                                        "event matches_count count=200"}));
    // Unlike the counters above, both the first and the second unlock send an event.
    CommonEvents::SendSkinUnlocking();
    CommonEvents::SendSkinUnlocking();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"event skins_unlocked count=1", "event skins_unlocked count=2"}));
}

TEST_F(CommonEventsTest, AnImpressionAddsAdImpressionOnlyForARevenueUpToOne) {
    // The source, unit, format and placement come from the JSON, and fields it lacks are sent
    // empty. The long value is 0.002f widened to double, while the impression line prints the same
    // float with six decimals.
    CommonEvents::SendImpressionData(
        "max", R"({"network_name":"net","max_ad_unit_id":"u1","ad_format":"INTER","placement":"menu"})", "u1",
        0.002f);
    // The text is not JSON and the revenue is above one: the impression still goes out, but no
    // conversion follows it.
    CommonEvents::SendImpressionData("max", "not json", "u2", 1.5f);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "impression af_max_ilrd_revenue u1 0.002000",
                  "conversion ad_impression ad_platform=max ad_source=net ad_unit_name=u1 ad_format=INTER "
                  "value=0.0020000000949949026 currency=USD placement=menu network_placement= "
                  "waterfall_info_name= waterfall_info_test_name=",
                  "impression af_max_ilrd_revenue u2 1.500000",
              }));
}

TEST_F(CommonEventsTest, RetentionCountsWholeDaysFromTheFirstLaunchsMidnight) {
    tobble::testing::ScopedTimeZone zone("Europe/Berlin");
    const engine::DateTime first(2026, 3, 10, 23, 0, 0, 0, engine::DateTimeKind::Local);
    struct Case {
        engine::DateTime now;
        // Empty when the moment belongs to no retention day.
        std::optional<int> day;
    };
    // Two hours after the launch gives no day although the date has changed, while four and a half
    // hours after gives 1. Midnight of the 12th gives 2 only 25 hours after the launch, so dates
    // count and not spans of 24 hours. The 14th would be day 4, which is not reported, and day 7
    // lasts until the midnight that starts the 18th.
    const std::vector<Case> cases = {
        {engine::DateTime(2026, 3, 11, 1, 0, 0, 0, engine::DateTimeKind::Local), std::nullopt},
        {engine::DateTime(2026, 3, 11, 3, 30, 0, 0, engine::DateTimeKind::Local), 1},
        {engine::DateTime(2026, 3, 12, 0, 0, 0, 0, engine::DateTimeKind::Local), 2},
        {engine::DateTime(2026, 3, 14, 12, 0, 0, 0, engine::DateTimeKind::Local), std::nullopt},
        {engine::DateTime(2026, 3, 17, 23, 59, 0, 0, engine::DateTimeKind::Local), 7},
        {engine::DateTime(2026, 3, 18, 0, 0, 0, 0, engine::DateTimeKind::Local), std::nullopt},
    };
    // Has to run before the launch date is stored: without one there is no retention day.
    EXPECT_EQ(CommonGameAnalyticsTracker::CurrentRetentionDay(first), std::nullopt);
    CustomPreferences::SetDateTime(CommonGameAnalyticsTracker::FirstLaunchKey, first);
    for (const auto& c : cases) {
        EXPECT_EQ(CommonGameAnalyticsTracker::CurrentRetentionDay(c.now), c.day) << c.now.ToString("o");
    }

    // Set to the moment of the second case, so the sender, which takes no time argument, finds day
    // 1.
    engine::ScopedFakeClock clock(engine::DateTime(2026, 3, 11, 3, 30, 0, 0, engine::DateTimeKind::Local));
    CommonGameAnalyticsTracker::TrySendRetentionEvent();
    // The second call adds no event; the flag checked below records that day 1 was sent.
    CommonGameAnalyticsTracker::TrySendRetentionEvent();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"event retention_1"}));
    EXPECT_TRUE(CustomPreferences::GetBool("retention_1"));
}

TEST_F(CommonEventsTest, AFirstRunStoresTheLaunchOpensASessionAndCountsPlayTime) {
    CommonGameAnalyticsTracker::Initialize();
    EXPECT_TRUE(CustomPreferences::HasKey(CommonGameAnalyticsTracker::FirstLaunchKey));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"event session_start session_id=*"}));
    // The id is replaced when the application returns, so the old one is kept for the comparison
    // below.
    const std::string firstSession = CommonEvents::SessionId();

    // The application goes to the background and comes back: the session ends, a new one begins.
    Modules::General::ZkApplicationStateRegister::ApplicationChangedState(false);
    Modules::General::ZkApplicationStateRegister::ApplicationChangedState(true);
    // The two events may arrive later than the state changes, so the test waits for them.
    ASSERT_TRUE(Until([&] { return processor->calls.size() >= 2; }));
    ASSERT_EQ(processor->calls.size(), 2U);
    // Looks at the raw lines, since Calls() would leave the finished session's id unmasked and its
    // time varies. Searching backwards from position 0 tests for a prefix.
    EXPECT_EQ(processor->calls[0].rfind("event session_finish time=", 0), 0U);
    EXPECT_NE(processor->calls[0].find("session_id=" + firstSession), std::string::npos);
    EXPECT_EQ(processor->calls[1].rfind("event session_start", 0), 0U);
    EXPECT_NE(CommonEvents::SessionId(), firstSession);
    processor->calls.clear();

    // A separate timer stepped by hand, so play time does not depend on real time.
    Modules::Analytics::PlaytimeTimer timer;
    timer.OnPlaytimeShouldBeSent() += engine::Delegate<void(int)>(&CommonEvents::SendPlaytime);
    timer.Step(29.0f);
    EXPECT_FALSE(CustomPreferences::HasKey(Modules::Analytics::PlaytimeTimer::PlaytimeSecondsKey));
    // 29 + 1.5 passes 30 seconds, and the first stored value is 30. Below that nothing is written.
    timer.Step(1.5f);
    EXPECT_EQ(CustomPreferences::GetInt(Modules::Analytics::PlaytimeTimer::PlaytimeSecondsKey, 0), 30);
    // Nine steps of 30 seconds on top of the stored 30 make 300, the five minutes of the event.
    // The check before each step proves that nothing is sent earlier than the last one.
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(processor->calls.empty());
        timer.Step(30.0f);
    }
    EXPECT_EQ(Calls(), (std::vector<std::string>{"event playtime count=5"}));
}

}  // namespace
}  // namespace AnalyticsTesting
