#pragma once

#include <string>
#include <vector>

namespace Game::GameServices::Notifications {

// One local notification: its id, the texts to pick from, the delay from now and how many
// successive days it shows.
struct NotificationSettings {
    std::string NotificationId;
    std::vector<std::string> NotificationTextVariants;
    int HoursDelay = 0;
    int Count = 0;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("NotificationId", NotificationId);
        reader.Field("NotificationTextVariants", NotificationTextVariants);
        reader.Field("HoursDelay", HoursDelay);
        reader.Field("Count", Count);
    }
};

}  // namespace Game::GameServices::Notifications
