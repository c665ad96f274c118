#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"

namespace Modules::General::Utilities {

// Where the server-time check asks: the base address of the time service (empty: no request) and
// the whole-request time-out. Resource "Data/CheckServerTimeSettings".
class CheckServerTimeSettings {
public:
    static constexpr const char* ResourcePath = "Data/CheckServerTimeSettings";

    static void RegisterSettings();
    // The asset, or the defaults (no address) when it is missing or unreadable.
    static std::shared_ptr<CheckServerTimeSettings> Load();

    std::string ServerAddress;
    int TimeoutSeconds = 15;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("ServerAddress", ServerAddress);
        reader.Field("TimeoutSeconds", TimeoutSeconds);
    }
};

}  // namespace Modules::General::Utilities

ENGINE_REGISTER_TYPE(Modules::General::Utilities::CheckServerTimeSettings, "Modules.General.Utilities",
                     "CheckServerTimeSettings");
