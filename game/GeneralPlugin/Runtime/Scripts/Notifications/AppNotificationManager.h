#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/platform/notifications/ILocalNotifications.h"

namespace Modules::General::Notifications {

// The only code that talks to the platform's local notifications. Without a platform set, every
// operation does nothing (scheduling answers "").
class AppNotificationManager {
public:
    static constexpr int DefaultImportance = 3;

    static void SetPlatform(std::shared_ptr<engine::ILocalNotifications> platform);
    static std::shared_ptr<engine::ILocalNotifications> Platform();

    // Channel "default_channel", "Application Notifications", importance 3.
    static void RegisterNotificationChannel();
    static void Initialize(const std::function<void()>& callback = {});
    // Sends one notification on the channel; the platform's number as decimal text (the id is not sent).
    static std::string ScheduleLocalNotification(const std::string& id, const std::string& title,
                                                 const std::string& text, engine::DateTime fireTime,
                                                 const std::string& intentData);
    // Cancels the notification the text numbers; a text that is not a whole number is skipped.
    static void ClearNotification(const std::string& identifier);
    static void ClearAllNotifications();
    static std::optional<engine::NotificationIntent> GetLastNotificationIntent();
};

}  // namespace Modules::General::Notifications
