#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/notifications/ILocalNotifications.h"

namespace engine {

// Local notifications of the desktop build: nothing is shown; the registered channels and the
// scheduled notifications are kept, like the platform keeps them across restarts, in
// <persistent-data>/platform/notifications.json, rewritten atomically at every change. A
// notification sent on an unregistered channel is refused with an error line, as on the phone,
// and gets no number (0). Thread-safe.
class DesktopLocalNotifications : public ILocalNotifications {
public:
    DesktopLocalNotifications();

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::optional<NotificationIntent> LastNotificationIntent() const override;

    // --- For tests and developers ---------------------------------------------------------------
    std::map<int, LocalNotification> Scheduled() const;
    std::map<std::string, NotificationChannel> Channels() const;
    // Pretends the application was opened from a notification.
    void SetLastNotificationIntent(std::optional<NotificationIntent> intent);
    std::string FilePath() const;

private:
    void Load();
    void Save() const;

    mutable std::mutex _mutex;
    std::map<std::string, NotificationChannel> _channels;
    std::map<int, LocalNotification> _scheduled;
    int _nextId = 1;
    std::optional<NotificationIntent> _lastIntent;
};

}  // namespace engine
