#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Type.h"
#include "engine/math/Color32.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Notification/NotificationData.h"

namespace Modules::Notification::Obsolete {

// The older notification facade: every notification goes to the maker's Android-side notification
// component ("com.zktrove.ZkNotificationManager.ZkNotificationManager"), which draws a custom view
// and groups notifications by key. Nothing checks Init before a call: scheduling first sends null
// image names and zero colours, as the facade always did.
class ZkNotificationManager {
public:
    static constexpr const char* MethodInit = "ZkNotificationInit";
    static constexpr const char* MethodScheduleLocalNotification = "ZkNotificationScheduleLocalNotification";
    static constexpr const char* MethodCancelAllLocalNotificationWithKey =
        "ZkNotificationCancelAllLocalNotificationWithKey";

    // Reads the settings (image names, colours packed 0xAARRGGBB), then "ZkNotificationInit".
    static void Init();
    // Twelve arguments: key, id, the three image names, title, its colour, description, its colour,
    // the fire date ("MM/dd/yyyy HH:mm:ss"), days repeat, the custom view factory class (null here).
    static void ScheduleLocalNotification(const std::string& key, const std::string& id,
                                          const std::string& title, const std::string& description,
                                          engine::DateTime fireDate, int daysRepeat);
    static void ScheduleLocalNotification(const NotificationData& data);
    static void CancelAllLocalNotification(const std::string& key);

    // 0xAARRGGBB as a signed 32-bit value (opaque black is -16777216).
    static std::int32_t Pack(engine::Color32 colour);
    // Forgets what Init read (tests and the game's reset).
    static void Reset();
};

}  // namespace Modules::Notification::Obsolete

ENGINE_REGISTER_TYPE(Modules::Notification::Obsolete::ZkNotificationManager, "Modules.Notification.Obsolete",
                     "ZkNotificationManager");
