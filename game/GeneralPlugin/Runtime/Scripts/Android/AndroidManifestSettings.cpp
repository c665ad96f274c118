/*
 * Loads the manifest settings and feeds their integer entries to a function of the caller's.
 * RegisterSettings has to run before Apply.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidManifestSettings.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"

namespace Modules::General {

void AndroidManifestSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<AndroidManifestSettings>("AndroidManifestSettings");
}

void AndroidManifestSettings::Apply(const std::function<void(const std::string&, int)>& set) {
    std::shared_ptr<AndroidManifestSettings> settings;
    // Only the load is guarded. An exception from `set` in the loop below reaches the caller, with
    // the earlier entries already passed on.
    try {
        settings = engine::Resources::Load<AndroidManifestSettings>(ResourcePath);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[AndroidManifest] ") + ResourcePath +
                           " could not be read: " + error.what());
        return;
    }
    if (!settings) {
        engine::Log::Warning(std::string("[AndroidManifest] ") + ResourcePath + " is missing; no meta-data");
        return;
    }
    // The map is sorted, so entries arrive in ascending key order.
    for (const auto& [key, value] : settings->MetaDataInt()) {
        set(key, value);
    }
}

}  // namespace Modules::General
