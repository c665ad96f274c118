#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"

namespace Modules::Utilities {

// The geo-lookup service: its base address (ending in "/api"), the HTTP Basic credential and the
// whole-request time-out. Both texts ship empty (no request). Resource "Data/GeoServiceSettings".
class GeoServiceSettings {
public:
    static constexpr const char* ResourcePath = "Data/GeoServiceSettings";

    static void RegisterSettings();
    static std::shared_ptr<GeoServiceSettings> Load();

    std::string Endpoint;
    std::string AuthKey;
    int TimeoutSeconds = 10;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("Endpoint", Endpoint);
        reader.Field("AuthKey", AuthKey);
        reader.Field("TimeoutSeconds", TimeoutSeconds);
    }
};

}  // namespace Modules::Utilities

ENGINE_REGISTER_TYPE(Modules::Utilities::GeoServiceSettings, "Modules.Utilities", "GeoServiceSettings");
