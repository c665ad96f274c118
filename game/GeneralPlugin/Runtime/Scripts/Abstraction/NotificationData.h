#pragma once

#include <string>
#include <utility>

#include "engine/base/DateTime.h"

namespace Modules::General::Abstraction {

// One local notification. The constructor takes the text before the title, unlike the field order.
struct NotificationData {
    NotificationData() = default;
    NotificationData(std::string id, std::string text, engine::DateTime date, int showCount,
                     std::string title = {}, std::string intent = {})
        : notificationId(std::move(id)),
          notificationTitle(std::move(title)),
          notificationText(std::move(text)),
          fireDate(date),
          notificationShowCount(showCount),
          intentData(std::move(intent)) {}

    std::string notificationId;
    std::string notificationTitle;
    std::string notificationText;
    engine::DateTime fireDate;
    int notificationShowCount = 0;
    std::string intentData;
};

}  // namespace Modules::General::Abstraction
