#pragma once

#include <optional>

#include "engine/platform/notifications/LocalNotificationRecords.h"

namespace engine {

// The platform's local-notification service: channels, sending with a returned number,
// cancelling by number or all, and the notification that opened the application.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The number that identifies the scheduled notification.
    virtual int Send(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual std::optional<NotificationIntent> LastNotificationIntent() const = 0;
};

}  // namespace engine
