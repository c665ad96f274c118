/*
 * Carries the fixed channel texts and the adjustable fields of local notifications. The fields
 * start with defaults, and ReadFields takes them from stored content. Instance hands out one
 * shared object, from which NotificationManager::Initialize takes the default switch.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"

namespace Modules::General::Notifications {

// The icons and the default switch of local notifications, read once from the resource
// "Data/AppNotificationSettings" (defaults when it is missing).
class AppNotificationSettings {
public:
    static constexpr const char* ResourcePath = "Data/AppNotificationSettings";
    static constexpr const char* NotificationChannelId = "default_channel";
    static constexpr const char* NotificationChannelName = "Application Notifications";
    static constexpr const char* NotificationChannelDescription = "All application android notifications";

    static void RegisterSettings();
    static std::shared_ptr<AppNotificationSettings> Instance();
    // Forgets the loaded instance (tests).
    static void Reset();

    static std::string ChannelId() { return NotificationChannelId; }
    static std::string ChannelName() { return NotificationChannelName; }
    static std::string ChannelDescription() { return NotificationChannelDescription; }

    // Counts only while no choice is saved under NotificationManager's preference key; a saved
    // choice wins.
    bool defaultEnabledNotifications = true;
    std::string smallIconName = "app_icon_small";
    std::string largeIconName = "app_icon_large";
    bool showInForeground = true;
    bool autoSendRequest = true;

    // The quoted keys are the names in the stored data, so renaming a member must leave its key
    // alone. A new stored field needs its own line here.
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("defaultEnabledNotifications", defaultEnabledNotifications);
        reader.Field("smallIconName", smallIconName);
        reader.Field("largeIconName", largeIconName);
        reader.Field("showInForeground", showInForeground);
        reader.Field("autoSendRequest", autoSendRequest);
    }
};

}  // namespace Modules::General::Notifications

// Stands outside the namespace, hence the full name.
ENGINE_REGISTER_TYPE(Modules::General::Notifications::AppNotificationSettings,
                     "Modules.General.Notifications", "AppNotificationSettings");
