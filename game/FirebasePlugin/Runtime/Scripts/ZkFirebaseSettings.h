#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

namespace Modules::Firebase {

// One remote-configuration default.
struct DefaultValueStruct {
    std::string key;
    std::string value;
    std::string description;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("key", key);
        reader.Field("value", value);
        reader.Field("description", description);
    }
};

// The analytics back-end's settings asset ("ZkFirebaseSettings.json"). Only the installation-id
// poll interval is read here; the rest feeds features that are placeholders in this build.
class ZkFirebaseSettings : public General::HelperClasses::ScriptableSingleton<ZkFirebaseSettings> {
public:
    ZkFirebaseSettings() = default;

    static void RegisterSettings();

    std::int64_t cacheExpiration = 3600;
    std::vector<DefaultValueStruct> defaultValues;
    int firebaseIdFetchRetryDelay = 250;
    std::string firebaseMessagingTopic = "default";

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("cacheExpiration", cacheExpiration);
        reader.Field("defaultValues", defaultValues);
        reader.Field("firebaseIdFetchRetryDelay", firebaseIdFetchRetryDelay);
        reader.Field("firebaseMessagingTopic", firebaseMessagingTopic);
    }
};

}  // namespace Modules::Firebase

ENGINE_REGISTER_TYPE(Modules::Firebase::ZkFirebaseSettings, "Modules.Firebase", "ZkFirebaseSettings");
