/*
 * Forwards notification calls to an installable platform object, adding the channel and icons from
 * AppNotificationSettings. Without a platform nothing is sent or cancelled, and results come back
 * empty. Identifiers are the platform's integer ids written as decimal text.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationManager.h"

#include <charconv>
#include <mutex>

#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationSettings.h"

namespace Modules::General::Notifications {

namespace {

struct Installed {
    std::mutex lock;
    std::shared_ptr<engine::ILocalNotifications> platform;
};

Installed& State() {
    static Installed installed;
    return installed;
}

}  // namespace

void AppNotificationManager::SetPlatform(std::shared_ptr<engine::ILocalNotifications> platform) {
    std::lock_guard guard(State().lock);
    State().platform = std::move(platform);
}

// Callers get their own shared_ptr, so the platform stays alive through their call even if
// SetPlatform replaces it meanwhile, and the lock is not held while the platform works.
std::shared_ptr<engine::ILocalNotifications> AppNotificationManager::Platform() {
    std::lock_guard guard(State().lock);
    return State().platform;
}

void AppNotificationManager::RegisterNotificationChannel() {
    if (auto platform = Platform()) {
        platform->RegisterChannel({AppNotificationSettings::ChannelId(),
                                   AppNotificationSettings::ChannelName(),
                                   AppNotificationSettings::ChannelDescription(), DefaultImportance});
    }
}

// The channel is registered first, so the callback can already schedule on it. The callback runs
// before this returns, even when no platform is installed.
void AppNotificationManager::Initialize(const std::function<void()>& callback) {
    RegisterNotificationChannel();
    if (callback) {
        callback();
    }
}

// The first argument is ignored, so callers must keep the returned identifier to cancel later: if
// Send gives 42, the result is "42", which ClearNotification turns back into 42. An empty string
// means there was no platform.
std::string AppNotificationManager::ScheduleLocalNotification(const std::string&, const std::string& title,
                                                              const std::string& text,
                                                              engine::DateTime fireTime,
                                                              const std::string& intentData) {
    auto platform = Platform();
    if (!platform) {
        return {};
    }
    const auto settings = AppNotificationSettings::Instance();
    engine::LocalNotification notification;
    notification.channelId = AppNotificationSettings::ChannelId();
    notification.title = title;
    notification.text = text;
    notification.smallIcon = settings->smallIconName;
    notification.largeIcon = settings->largeIconName;
    notification.fireTime = fireTime;
    notification.intentData = intentData;
    return std::to_string(platform->Send(notification));
}

void AppNotificationManager::ClearNotification(const std::string& identifier) {
    int number = 0;
    const char* end = identifier.data() + identifier.size();
    // from_chars stops at the first character it cannot use without reporting an error, so the
    // check against end is what rejects "12a". Text such as " 12" or a number too large for int
    // fails with an error, and an empty identifier, as returned when there was no platform, is
    // ignored too.
    const auto [at, error] = std::from_chars(identifier.data(), end, number);
    if (identifier.empty() || error != std::errc() || at != end) {
        return;
    }
    if (auto platform = Platform()) {
        platform->Cancel(number);
    }
}

void AppNotificationManager::ClearAllNotifications() {
    if (auto platform = Platform()) {
        platform->CancelAll();
    }
}

std::optional<engine::NotificationIntent> AppNotificationManager::GetLastNotificationIntent() {
    auto platform = Platform();
    return platform ? platform->LastNotificationIntent() : std::nullopt;
}

}  // namespace Modules::General::Notifications
