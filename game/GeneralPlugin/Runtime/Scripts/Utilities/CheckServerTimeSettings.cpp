/*
 * Registers the settings type and loads its asset, replacing a missing or unreadable one with
 * default settings so that callers get an object in both cases.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CheckServerTimeSettings.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"

namespace Modules::General::Utilities {

void CheckServerTimeSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<CheckServerTimeSettings>("CheckServerTimeSettings");
}

std::shared_ptr<CheckServerTimeSettings> CheckServerTimeSettings::Load() {
    try {
        // A null result falls through to the defaults without a message; an exception reaches the
        // same defaults after a warning.
        if (auto settings = engine::Resources::Load<CheckServerTimeSettings>(ResourcePath)) {
            return settings;
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[CheckServerTime] ") + ResourcePath +
                             " could not be read: " + error.what());
    }
    return std::make_shared<CheckServerTimeSettings>();
}

}  // namespace Modules::General::Utilities
