#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"

namespace Modules::General {

// The integer meta-data the Android build writes into the application's manifest ("app.splash-mode"
// among them), read from the resource "Data/AndroidManifestSettings". The desktop phone hands them
// to its Android side at start-up.
class AndroidManifestSettings {
public:
    static constexpr const char* ResourcePath = "Data/AndroidManifestSettings";

    // Makes the asset loadable by Resources; call once at start-up.
    static void RegisterSettings();
    // Loads the asset and passes each entry to `set`; a missing or damaged asset is logged and
    // passes nothing.
    static void Apply(const std::function<void(const std::string& key, int value)>& set);

    const std::map<std::string, int>& MetaDataInt() const noexcept { return metaDataInt; }
    void ReadFields(engine::ContentReader& reader) { reader.Field("metaDataInt", metaDataInt); }

private:
    std::map<std::string, int> metaDataInt;
};

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::AndroidManifestSettings, "Modules.General", "AndroidManifestSettings");
