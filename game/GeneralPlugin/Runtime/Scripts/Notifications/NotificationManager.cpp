/*
 * Plans local notifications in memory and sends them to the platform when the application enters
 * the background. Registering moves the fire time into the allowed hours, checks each day of the
 * series and keeps the record. Entering the background cancels everything on the platform, empties
 * the taken times and checks every record again before sending it. registeredNotifications holds
 * the records, registeredNotificationsIdentifiers the platform numbers per id, and
 * notificationDates the times already taken. Initialize has to run for any of this to reach the
 * platform, since it subscribes the background handler.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/NotificationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationStateRegister.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General::Notifications {

namespace {

// Date arithmetic that stays on the calendar (a damaged record near its ends cannot raise).
engine::DateTime Shift(engine::DateTime time, engine::TimeSpan span) {
    const std::int64_t ticks = time.Ticks();
    const std::int64_t add = span.Ticks();
    // Compares against MaxTicks - add because ticks + add could overflow; a result past the end
    // becomes the last tick.
    if (add > 0 && ticks > engine::DateTime::MaxTicks - add) {
        return engine::DateTime(engine::DateTime::MaxTicks, time.Kind());
    }
    // The calendar starts at tick 0, so going back 5 ticks from tick 3 gives 0.
    if (add < 0 && ticks < -add) {
        return engine::DateTime(0, time.Kind());
    }
    return time.AddTicks(add);
}

engine::DateTime Day(engine::DateTime time, int days) {
    return Shift(time, engine::TimeSpan::FromDays(days));
}

// The order of the two times does not matter: 10:00 and 11:30 give 1.5 either way.
double HoursBetween(engine::DateTime a, engine::DateTime b) {
    return std::abs((a - b).TotalHours());
}

struct InstanceHolder {
    std::mutex lock;
    std::shared_ptr<NotificationManager> instance;
};

InstanceHolder& Holder() {
    static InstanceHolder holder;
    return holder;
}

}  // namespace

std::shared_ptr<NotificationManager> NotificationManager::Instance() {
    std::lock_guard guard(Holder().lock);
    if (!Holder().instance) {
        Holder().instance = std::make_shared<NotificationManager>();
    }
    return Holder().instance;
}

void NotificationManager::ResetInstance() {
    std::lock_guard guard(Holder().lock);
    Holder().instance.reset();
}

// The handler is bound to the raw this pointer, so it must be gone before the object is.
NotificationManager::~NotificationManager() {
    if (subscribed) {
        ZkApplicationStateRegister::RemoveOnApplicationEnteredBackground(backgroundHandler);
    }
}

void NotificationManager::InitializeService(
    Ioc::IServiceContainer&, engine::Delegate<void()> onComplete,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>) {
    {
        // Stored under the lock, which ends before Initialize so that the completion callback runs
        // without it.
        std::lock_guard guard(lock);
        onCompleteCallback = std::move(onComplete);
    }
    Initialize();
}

bool NotificationManager::AreNotificationsEnabled() const {
    std::lock_guard guard(lock);
    return areNotificationsEnabled;
}

void NotificationManager::SetAreNotificationsEnabled(bool value) {
    std::lock_guard guard(lock);
    if (value != areNotificationsEnabled) {
        areNotificationsEnabled = value;
        CustomPreferences::SetBool(AreNotificationsEnabledKey, value);
    }
}

const engine::OrderedDictionary<std::string, std::vector<std::string>>&
NotificationManager::RegisteredNotificationsIdentifiers() const {
    return registeredNotificationsIdentifiers;
}

void NotificationManager::Initialize() {
    engine::Delegate<void()> callback;
    bool enabled = false;
    {
        std::lock_guard guard(lock);
        // A repeated Initialize must not add a second handler, or each background report would be
        // handled twice.
        if (!subscribed) {
            subscribed = true;
            backgroundHandler = ZkApplicationStateRegister::AddOnApplicationEnteredBackground(
                engine::Delegate<void(bool)>(this, &NotificationManager::OnApplicationEnteredBackground));
        }
        areNotificationsEnabled = CustomPreferences::GetBool(
            AreNotificationsEnabledKey, AppNotificationSettings::Instance()->defaultEnabledNotifications);
        enabled = areNotificationsEnabled;
        // Taking the callback out leaves null behind, so a later Initialize does not complete the
        // service again.
        callback = std::exchange(onCompleteCallback, nullptr);
    }
    if (enabled) {
        AppNotificationManager::RegisterNotificationChannel();
    }
    if (callback) {
        callback();
    }
    // An enabled start begins with no records and a cleared platform. This comes after the
    // callback, so records made before this point do not survive it.
    if (enabled) {
        ClearAllNotifications();
    }
}

// Only a moved time goes through the search for a free hour. One already inside the window comes
// back unchanged, and CanRegisterNotificationForDate judges its spacing later.
engine::DateTime NotificationManager::VerifyDate(engine::DateTime time) {
    std::lock_guard guard(lock);
    const int hour = time.Hour();
    if (hour >= MinNotificationHour && hour < MaxNotificationHour) {
        return time;
    }
    // Minutes are kept: 08:30 moves by 10 - 8 = 2 hours to 10:30, and 23:15 by 10 + 24 - 23 = 11
    // hours to 10:15 the next day.
    const int move =
        hour < MinNotificationHour ? MinNotificationHour - hour : MinNotificationHour + HoursInDay - hour;
    time = Shift(time, engine::TimeSpan::FromHours(move));
    // The result is not needed: with no free hour, time stays at the moved value and the
    // registration check decides about it.
    FindEmptyDateTime(time);
    return time;
}

// Works on a copy and writes to time only on success. Taken times on other dates are left out
// before the search.
bool NotificationManager::FindEmptyDateTime(engine::DateTime& time) const {
    std::vector<engine::DateTime> sameDay;
    for (const engine::DateTime& taken : notificationDates) {
        if (taken.Day() == time.Day() && taken.Month() == time.Month()) {
            sameDay.push_back(taken);
        }
    }
    engine::DateTime candidate = time;
    if (FindEmptyHour(sameDay, candidate) && candidate.Hour() < MaxNotificationHour) {
        time = candidate;
        return true;
    }
    return false;
}

// Looks again only after a move, so a time that clashes with nothing ends the walk.
bool NotificationManager::FindEmptyHour(const std::vector<engine::DateTime>& times,
                                        engine::DateTime& time) const {
    bool found = true;
    for (const engine::DateTime& taken : times) {
        // With 10:30 taken, 10:00 moves to 11:00, still half an hour away, and then to 12:00,
        // which is free. Each step adds an hour and the walk stops at a new day or at 22:00, so
        // the recursion ends.
        if (HoursBetween(time, taken) < minHoursBetweenNotifications) {
            time = Shift(time, engine::TimeSpan::FromHours(minHoursBetweenNotifications));
            if (taken.Day() != time.Day() || time.Hour() >= MaxNotificationHour) {
                return false;
            }
            found = FindEmptyHour(times, time);
        }
    }
    return found;
}

bool NotificationManager::CanRegisterNotificationIdentifier(const std::string& id) const {
    if (registeredNotificationsIdentifiers.ContainsKey(id)) {
        CustomDebug::LogWarning("Notification id already exists, notification " + id + " won't be set!");
        return false;
    }
    return true;
}

bool NotificationManager::CanRegisterNotificationForDate(engine::DateTime time, const std::string& id) const {
    const engine::DateTime now = engine::DateTime::Now();
    if (time <= now) {
        CustomDebug::LogWarning("Notification date " + time.ToString() + " is less than " + now.ToString() +
                                ", notification " + id + " won't be set!");
        return false;
    }
    // Exactly one year ahead is refused as well.
    if (time.Ticks() >= now.AddYears(1).Ticks()) {
        CustomDebug::LogWarning("Notification date is to big, notification " + id + " won't be set!");
        return false;
    }
    for (const engine::DateTime& taken : notificationDates) {
        // The comparison is strict: beside a taken 10:00, 11:00 fits and 10:59 does not.
        if (HoursBetween(time, taken) < minHoursBetweenNotifications) {
            CustomDebug::LogWarning("Time between notifications less, then minimal, notification " + id +
                                    " won't be set!");
            return false;
        }
    }
    return true;
}

// Records are accepted even while notifications are switched off; the switch is read when the
// application enters the background. One accepted day is enough to keep the whole record.
bool NotificationManager::RegisterLocalNotification(const Abstraction::NotificationData& notificationData) {
    std::lock_guard guard(lock);
    Abstraction::NotificationData data = notificationData;
    // VerifyDate locks again on the same thread, which the recursive mutex allows.
    data.fireDate = VerifyDate(data.fireDate);
    if (!CanRegisterNotificationIdentifier(data.notificationId) || data.notificationShowCount <= 0) {
        return false;
    }
    bool accepted = false;
    for (int i = 0; i < data.notificationShowCount; ++i) {
        const engine::DateTime time = Day(data.fireDate, i);
        if (CanRegisterNotificationForDate(time, data.notificationId)) {
            notificationDates.push_back(time);
            accepted = true;
        }
    }
    if (!accepted) {
        return false;
    }
    // An empty list marks the id as taken before the platform has given a number.
    registeredNotificationsIdentifiers.Set(data.notificationId, {});
    registeredNotifications.push_back(std::move(data));
    return true;
}

void NotificationManager::UnregisterLocalNotification(const std::string& notificationId) {
    std::lock_guard guard(lock);
    if (const auto* identifiers = registeredNotificationsIdentifiers.Find(notificationId)) {
        for (const std::string& identifier : *identifiers) {
            AppNotificationManager::ClearNotification(identifier);
        }
        registeredNotificationsIdentifiers.Remove(notificationId);
    }
    for (auto it = registeredNotifications.begin(); it != registeredNotifications.end();) {
        if (it->notificationId == notificationId) {
            auto date = std::find(notificationDates.begin(), notificationDates.end(), it->fireDate);
            if (date != notificationDates.end()) {
                notificationDates.erase(date);
            }
            it = registeredNotifications.erase(it);
        } else {
            ++it;
        }
    }
}

void NotificationManager::ClearAllNotifications() {
    std::lock_guard guard(lock);
    notificationDates.clear();
    registeredNotifications.clear();
    registeredNotificationsIdentifiers = {};
    AppNotificationManager::ClearAllNotifications();
}

// The caller must have emptied notificationDates, or each time would clash with its own earlier
// entry at zero hours.
void NotificationManager::ScheduleLocalNotification(const Abstraction::NotificationData& data) {
    const std::string title =
        data.notificationTitle.empty() ? engine::Application::ProductName() : data.notificationTitle;
    for (int i = 0; i < data.notificationShowCount; ++i) {
        const engine::DateTime time = Day(data.fireDate, i);
        // Days are judged one by one: a series of seven whose first two times have passed can
        // still send the other five.
        if (!CanRegisterNotificationForDate(time, data.notificationId)) {
            continue;
        }
        const std::string identifier = AppNotificationManager::ScheduleLocalNotification(
            data.notificationId, title, data.notificationText, time, data.intentData);
        // An empty answer leaves no number to cancel later, but the time still counts as taken
        // below.
        if (!identifier.empty()) {
            registeredNotificationsIdentifiers.GetOrAdd(data.notificationId).push_back(identifier);
        }
        notificationDates.push_back(time);
    }
}

void NotificationManager::OnApplicationEnteredBackground(bool enteredBackground) {
    std::lock_guard guard(lock);
    // Cancelling first keeps a repeated background report from doubling the notifications.
    AppNotificationManager::ClearAllNotifications();
    notificationDates.clear();
    // Everything on the platform is gone: no stale numbers are kept to be cancelled later.
    for (auto& [id, identifiers] : registeredNotificationsIdentifiers) {
        identifiers.clear();
    }
    if (enteredBackground && areNotificationsEnabled) {
        // Records go out in the order they were registered, so of two that clash the earlier one
        // wins.
        for (const Abstraction::NotificationData& data : registeredNotifications) {
            ScheduleLocalNotification(data);
        }
    }
}

// Returns a copy made under the lock, so the caller can walk it while another thread changes the
// original.
std::vector<engine::DateTime> NotificationManager::NotificationDates() const {
    std::lock_guard guard(lock);
    return notificationDates;
}

}  // namespace Modules::General::Notifications

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(
    Basement::GameState::Stage::Services,
    &Modules::General::Notifications::NotificationManager::ResetInstance);

}  // namespace
