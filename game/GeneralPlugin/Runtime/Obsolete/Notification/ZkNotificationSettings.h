#pragma once

#include <string>

#include "engine/base/Type.h"
#include "engine/math/Color32.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

namespace Modules::Notification::Obsolete {

// The settings of the older notification facade ("ZkNotificationSettings.json"): the names of the
// Android-side image resources of the custom view (empty: not set) and its text colours.
class ZkNotificationSettings : public General::HelperClasses::ScriptableSingleton<ZkNotificationSettings> {
public:
    ZkNotificationSettings() = default;

    // Idempotent.
    static void RegisterSettings();

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("notificationIconTexture", notificationIconTexture);
        reader.Field("viewIconTexture", viewIconTexture);
        reader.Field("viewBackgroundTexture", viewBackgroundTexture);
        reader.Field("titleColor", titleColor);
        reader.Field("descriptionColor", descriptionColor);
    }

    std::string notificationIconTexture;
    std::string viewIconTexture;
    std::string viewBackgroundTexture;
    engine::Color32 titleColor{0, 0, 0, 255};
    engine::Color32 descriptionColor{0, 0, 0, 255};
};

}  // namespace Modules::Notification::Obsolete

ENGINE_REGISTER_TYPE(Modules::Notification::Obsolete::ZkNotificationSettings, "Modules.Notification.Obsolete",
                     "ZkNotificationSettings");
