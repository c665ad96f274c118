/*
 * Reads the store-check settings from their resource and gives callers a settings object even when
 * the load yields null or throws a standard exception.
 */
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateSettings.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"

namespace Modules::General::InAppUpdate {

void InAppUpdateSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<InAppUpdateSettings>("InAppUpdateSettings");
}

std::shared_ptr<InAppUpdateSettings> InAppUpdateSettings::Load() {
    try {
        if (auto settings = engine::Resources::Load<InAppUpdateSettings>(ResourcePath)) {
            return settings;
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[InAppUpdateChecker] ") + ResourcePath +
                             " could not be read: " + error.what());
    }
    // Reached after a null result or a logged error; the fields keep their defaults, an empty
    // StoreHost and 15 seconds.
    return std::make_shared<InAppUpdateSettings>();
}

}  // namespace Modules::General::InAppUpdate
