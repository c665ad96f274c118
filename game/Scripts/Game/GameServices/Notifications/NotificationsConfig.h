/*
 * Holds the reminder settings that ReadFields fills by name from a reader and the accessors hand
 * out by const reference.
 */
#pragma once

#include <vector>

#include "game/Scripts/Game/GameServices/Notifications/NotificationSettings.h"

namespace Game::GameServices::Notifications {

// The game's local notifications: the daily reminders, the free-ticket and the daily-gift reminder.
class NotificationsConfig {
public:
    // The reference points into this object, so the caller keeps the configuration alive while
    // using it.
    const std::vector<NotificationSettings>& DailyNotifications() const { return dailyNotifications; }
    const NotificationSettings& TicketNotification() const { return ticketNotification; }
    const NotificationSettings& DailyGiftNotification() const { return dailyGiftNotification; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        // The keys must match the names in the reader's data, whatever the members are called.
        reader.Field("dailyNotifications", dailyNotifications);
        reader.Field("ticketNotification", ticketNotification);
        reader.Field("dailyGiftNotification", dailyGiftNotification);
    }

private:
    std::vector<NotificationSettings> dailyNotifications;
    NotificationSettings ticketNotification;
    NotificationSettings dailyGiftNotification;
};

}  // namespace Game::GameServices::Notifications
