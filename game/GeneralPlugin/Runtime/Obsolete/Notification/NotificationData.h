#pragma once

#include <optional>
#include <string>

#include "engine/base/DateTime.h"

namespace Modules::Notification::Obsolete {

// One notification of the older facade; a text that was never set is Java null on the way out.
struct NotificationData {
    std::optional<std::string> Key;
    std::optional<std::string> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    engine::DateTime FireDate;
    int DaysRepeat = 0;
    std::optional<std::string> CustomViewFactoryClassName;
};

// Fills a record (DaysRepeat 1) and hands out copies, so it can go on being used.
class NotificationDataBuilder {
public:
    NotificationDataBuilder() { data.DaysRepeat = 1; }

    NotificationDataBuilder& SetKey(std::string key);
    NotificationDataBuilder& SetId(std::string id);
    NotificationDataBuilder& SetTitle(std::string title);
    NotificationDataBuilder& SetDescription(std::string description);
    NotificationDataBuilder& SetFireDate(engine::DateTime fireDate);
    NotificationDataBuilder& SetDaysRepeat(int daysRepeat);
    NotificationDataBuilder& SetCustomViewFactoryClassName(std::string className);
    // ArgumentNullException naming the first of "Key", "Id", "Title" that is not set.
    NotificationData Build() const;

private:
    NotificationData data;
};

}  // namespace Modules::Notification::Obsolete
