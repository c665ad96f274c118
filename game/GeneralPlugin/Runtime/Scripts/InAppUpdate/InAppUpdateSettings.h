#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"

namespace Modules::General::InAppUpdate {

// The host of the store's web pages (empty: no check) and the page request's time-out.
// Resource "Data/InAppUpdateSettings".
class InAppUpdateSettings {
public:
    static constexpr const char* ResourcePath = "Data/InAppUpdateSettings";

    static void RegisterSettings();
    static std::shared_ptr<InAppUpdateSettings> Load();

    std::string StoreHost;
    int TimeoutSeconds = 15;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("StoreHost", StoreHost);
        reader.Field("TimeoutSeconds", TimeoutSeconds);
    }
};

}  // namespace Modules::General::InAppUpdate

ENGINE_REGISTER_TYPE(Modules::General::InAppUpdate::InAppUpdateSettings, "Modules.General.InAppUpdate",
                     "InAppUpdateSettings");
