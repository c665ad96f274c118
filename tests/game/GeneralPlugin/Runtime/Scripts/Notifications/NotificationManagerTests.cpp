/*
 * Runs a notification manager against a recording platform and a fake clock. Registering moves a
 * time into the allowed hours, keeps it clear of other notifications and stores it; nothing
 * reaches the platform until the app goes to the background, and returning to the foreground
 * cancels it all. Registrations outlive these cycles and are scheduled again each time. The
 * platform is static state, so the fixture installs it before the manager exists and removes it
 * after the manager is gone.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/ScopedFakeClock.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/NotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"
#include "tests/support/ScopedTimeZone.h"

namespace NetworkTesting {
namespace {

using Modules::General::Abstraction::NotificationData;
using Modules::General::Notifications::AppNotificationManager;
using Modules::General::Notifications::NotificationManager;

// The platform's notifications as a list: what is scheduled, and how often everything was cancelled.
class RecordingNotifications final : public engine::ILocalNotifications {
public:
    void RegisterChannel(const engine::NotificationChannel& channel) override { channels.push_back(channel); }
    // Ids count up from 1 and the map is sorted by id, so walking it gives the notifications in
    // the order they were sent.
    int Send(const engine::LocalNotification& notification) override {
        scheduled[++last] = notification;
        return last;
    }
    // The id is recorded even if nothing is scheduled under it; erasing an unknown key does
    // nothing.
    void Cancel(int id) override {
        cancelled.push_back(id);
        scheduled.erase(id);
    }
    // The id counter is left alone, so ids from before a cancel are not handed out again.
    void CancelAll() override {
        ++cancelAll;
        scheduled.clear();
    }
    std::optional<engine::NotificationIntent> LastNotificationIntent() const override { return std::nullopt; }

    std::vector<engine::NotificationChannel> channels;
    std::map<int, engine::LocalNotification> scheduled;
    std::vector<int> cancelled;
    int cancelAll = 0;
    int last = 0;
};

// Local time in Berlin; "now" is 2026-03-02 08:00 local (07:00 UTC).
class NotificationManagerTest : public NetworkServicesFixture {
protected:
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        engine::Application::SetDebugBuild(true);  // the warnings go through the debug-build log
        // The platform has to be in place before the manager is created and initialized, so that
        // its calls land in the recorder.
        AppNotificationManager::SetPlatform(platform);
        manager = std::make_shared<NotificationManager>();
        manager->Initialize();
    }
    void TearDown() override {
        // The manager goes first, while the platform it uses is still installed.
        manager.reset();
        AppNotificationManager::SetPlatform(nullptr);
        NetworkServicesFixture::TearDown();
    }
    // Builds a local time in March 2026, the month of the fake "now".
    static engine::DateTime Local(int day, int hour, int minute) {
        return engine::DateTime(2026, 3, day, hour, minute, 0, 0, engine::DateTimeKind::Local);
    }
    // The text is derived from the id. The count is the number of consecutive days, starting with
    // the day of the given time.
    bool Register(const std::string& id, engine::DateTime when, int count = 1,
                  const std::string& title = {}) {
        return manager->RegisterLocalNotification(
            NotificationData(id, "text " + id, when, count, title, "intent"));
    }
    void Background() { Modules::General::ZkApplicationStateRegister::ApplicationChangedState(false); }
    // Two frames are run after the return to the foreground, before the test looks at the result.
    void Foreground() {
        Modules::General::ZkApplicationStateRegister::ApplicationChangedState(true);
        RunFrames(2);
    }
    std::vector<engine::DateTime> ScheduledTimes() const {
        std::vector<engine::DateTime> times;
        for (const auto& [id, notification] : platform->scheduled) {
            times.push_back(notification.fireTime);
        }
        return times;
    }

    // Members are built in this order and destroyed in reverse, so the time zone is in force
    // before the clock and manager exist and is restored after they are gone.
    tobble::testing::ScopedTimeZone zone{"Europe/Berlin"};
    engine::ScopedFakeClock clock{engine::DateTime(2026, 3, 2, 7, 0, 0, 0, engine::DateTimeKind::Utc)};
    std::shared_ptr<RecordingNotifications> platform = std::make_shared<RecordingNotifications>();
    std::shared_ptr<NotificationManager> manager;
};

TEST_F(NotificationManagerTest, WindowMovesAndSpacing) {
    // The first field is left empty for refused cases, where it is not read.
    struct Case {
        const char* name;
        engine::DateTime fire;
        bool accepted;
        engine::DateTime first;  // the first scheduled time when accepted
    };
    // Applied in order, each on top of the ones before.
    const Case cases[] = {
        {"07:30 to 10:30", Local(3, 7, 30), true, Local(3, 10, 30)},
        {"23:15 to 10:15 next day", Local(3, 23, 15), true, Local(4, 10, 15)},
        {"21:59 kept", Local(3, 21, 59), true, Local(3, 21, 59)},
        {"second 07:30 to 11:30", Local(3, 7, 30), true, Local(3, 11, 30)},
        {"in the window: not moved, refused on the clash", Local(3, 11, 0), false, {}},
        {"third 07:30 to 12:30", Local(3, 7, 30), true, Local(3, 12, 30)},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case needs a new id, since a repeated one would be refused for that reason alone.
        const std::string id = "n" + std::to_string(index++);
        EXPECT_EQ(Register(id, c.fire), c.accepted) << c.name;
        if (c.accepted) {
            // The latest accepted date is at the back of the list. A time outside the window keeps
            // its minutes and starts at 10 o'clock, then steps on by an hour while the slot is
            // taken: the third 07:30 finds 10:30 and 11:30 used and lands on 12:30.
            EXPECT_EQ(manager->NotificationDates().back(), c.first) << c.name;
        }
    }
    // A full day: the moved time keeps 10:30 and that day is refused; never past 21 o'clock.
    for (int hour = 10; hour <= 21; ++hour) {
        // Takes 10:30, 11:30 and so on up to 21:30, which are twelve slots one hour apart.
        Register("full" + std::to_string(hour), Local(10, hour, 30));
    }
    EXPECT_FALSE(Register("late", Local(10, 6, 30)));
    // Two days are asked for. Day 10 is full and is skipped, day 11 is free at 10:30, and one
    // accepted date is enough for the call to succeed.
    EXPECT_TRUE(Register("late2", Local(10, 6, 30), 2));
    EXPECT_EQ(manager->NotificationDates().back(), Local(11, 10, 30));
}

TEST_F(NotificationManagerTest, Refusals) {
    EXPECT_TRUE(Register("a", Local(3, 12, 0)));
    // Day 5 is free, so the id is the sole reason for this refusal.
    EXPECT_FALSE(Register("a", Local(5, 12, 0))) << "same id";
    // 12:59 is 59 minutes after the accepted 12:00. A full hour is enough, as 10:30 and 11:30 on
    // one day show in the test above.
    EXPECT_FALSE(Register("close", Local(3, 12, 59)));
    Background();
    Foreground();
    EXPECT_FALSE(Register("a", Local(6, 12, 0))) << "same id after a background cycle";
    EXPECT_FALSE(Register("zero", Local(7, 12, 0), 0));
    // Day 1 lies before the clock's "now" on day 2.
    EXPECT_FALSE(Register("past", Local(1, 12, 0)));
    // One year and one day ahead of the clock's date, beyond how far a notification may be set.
    EXPECT_FALSE(Register("far", engine::DateTime(2027, 3, 3, 12, 0, 0, 0, engine::DateTimeKind::Local)));
    // The largest possible date must be refused as well, without date arithmetic running past the
    // end of the range.
    EXPECT_FALSE(Register("edge", engine::DateTime::MaxValue()));
    // The ids "far", "close" and "a" inside the fragments tie those warnings to their cases above.
    for (const char* text :
         {"to big, notification far", "less than", "less, then minimal, notification close",
          "Notification id already exists, notification a won't be set!"}) {
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, text)) << text;
    }
}

TEST_F(NotificationManagerTest, BackgroundSchedulesForegroundCancelsRegistrationsStay) {
    // Seven days from day 3 means days 3 to 9.
    EXPECT_TRUE(Register("daily", Local(3, 12, 0), 7, "Title"));
    EXPECT_TRUE(Register("gift", Local(3, 15, 0)));
    clock.Step(engine::TimeSpan::FromDays(3));  // now day 5 08:00: days 3 and 4 of "daily" have passed
    // The second pass shows that scheduling works from the stored registrations, which the first
    // pass must not use up.
    for (int cycle = 0; cycle < 2; ++cycle) {
        Background();
        // daily on days 5..9 and nothing of gift (its day passed)
        EXPECT_EQ(platform->scheduled.size(), 5u) << cycle;
        // The front entry has the lowest id, so it is the first one sent in this cycle.
        EXPECT_EQ(ScheduledTimes().front(), Local(5, 12, 0));
        EXPECT_EQ(platform->scheduled.begin()->second.title, "Title");
        EXPECT_EQ(platform->scheduled.begin()->second.channelId, "default_channel");
        EXPECT_EQ(platform->scheduled.begin()->second.smallIcon, "app_icon_small");
        EXPECT_EQ(platform->scheduled.begin()->second.largeIcon, "app_icon_large");
        // The platform's ids are kept per registration, so that one registration can be cancelled
        // by itself.
        EXPECT_EQ(manager->RegisteredNotificationsIdentifiers().At("daily").size(), 5u);
        Foreground();
        EXPECT_TRUE(platform->scheduled.empty());
        EXPECT_TRUE(manager->RegisteredNotificationsIdentifiers().At("daily").empty()) << "no stale numbers";
    }
    Background();
    // Unregistering one cancels its own numbers only.
    const std::size_t before = platform->scheduled.size();
    // The day of "gift" has passed and nothing of it is scheduled, so the platform's list keeps
    // its size.
    manager->UnregisterLocalNotification("gift");
    EXPECT_EQ(platform->scheduled.size(), before);
    manager->UnregisterLocalNotification("daily");
    EXPECT_TRUE(platform->scheduled.empty());
    EXPECT_FALSE(manager->RegisteredNotificationsIdentifiers().ContainsKey("daily"));
}

TEST_F(NotificationManagerTest, EmptyTitleSwitchedOffAndInitialiseTwice) {
    EXPECT_TRUE(Register("t", Local(3, 12, 0)));
    manager->Initialize();  // clears, as the game's notification service expects, and re-reads the switch
    EXPECT_TRUE(manager->RegisteredNotificationsIdentifiers().Count() == 0);
    // The id is free again because the second Initialize dropped the earlier registration.
    EXPECT_TRUE(Register("t", Local(3, 12, 0)));
    // Going to the background cancels everything once before scheduling. A second subscription
    // would raise this count by two.
    const int cancelsBefore = platform->cancelAll;
    Background();
    EXPECT_EQ(platform->cancelAll, cancelsBefore + 1) << "the handler is subscribed once";
    ASSERT_EQ(platform->scheduled.size(), 1u);
    // The title was registered empty and is filled in when the notification is scheduled.
    EXPECT_EQ(platform->scheduled.begin()->second.title, "Tobble");
    Foreground();

    // The switch is also stored in the preferences. The check reads it with a default of true, so
    // a value that was not saved would fail.
    manager->SetAreNotificationsEnabled(false);
    EXPECT_FALSE(
        Modules::General::CustomPreferences::GetBool(NotificationManager::AreNotificationsEnabledKey, true));
    Background();
    EXPECT_TRUE(platform->scheduled.empty());
    EXPECT_TRUE(manager->RegisteredNotificationsIdentifiers().ContainsKey("t")) << "registrations kept";
    // Stops the test here if no channel was registered, since front() on an empty vector is
    // undefined.
    ASSERT_FALSE(platform->channels.empty());
    EXPECT_EQ(platform->channels.front().id, "default_channel");
    EXPECT_EQ(platform->channels.front().name, "Application Notifications");
    EXPECT_EQ(platform->channels.front().importance, 3);
}

}  // namespace
}  // namespace NetworkTesting
