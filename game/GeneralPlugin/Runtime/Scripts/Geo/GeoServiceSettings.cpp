/*
 * Registers the geo settings type and loads it from its resource. When the resource yields nothing
 * or reading it throws, the caller gets a default object instead of null; its endpoint is empty,
 * which GeoService takes as a reason to send no request.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Geo/GeoServiceSettings.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"

namespace Modules::Utilities {

void GeoServiceSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<GeoServiceSettings>("GeoServiceSettings");
}

std::shared_ptr<GeoServiceSettings> GeoServiceSettings::Load() {
    try {
        if (auto settings = engine::Resources::Load<GeoServiceSettings>(ResourcePath)) {
            return settings;
        }
    } catch (const std::exception&) {
        // The texts may hold the credential: the reader's message is not logged.
        engine::Log::Warning(std::string("[GeoService] ") + ResourcePath + " could not be read.");
    }
    return std::make_shared<GeoServiceSettings>();
}

}  // namespace Modules::Utilities
