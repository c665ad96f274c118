#pragma once

#include <string>

#include "engine/base/DateTime.h"

namespace engine {

// A channel notifications are sent on; importance 3 is the platform's default.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

// One notification to show at a local time.
struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;
    std::string intentData;
};

// The notification that opened the application.
struct NotificationIntent {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string intentData;
};

}  // namespace engine
