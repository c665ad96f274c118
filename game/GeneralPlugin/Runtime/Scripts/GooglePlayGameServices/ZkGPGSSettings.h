#pragma once

#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/GooglePlayGameServices/GpgsContracts.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

namespace Modules::General::GooglePlayGameServices {

// The game service's settings asset ("ZkGPGSSettings.json"; switched off, no ids, in the repository).
class ZkGPGSSettings : public HelperClasses::ScriptableSingleton<ZkGPGSSettings>,
                       public Abstraction::GooglePlayGameServices::IGpgsSettings {
public:
    ZkGPGSSettings() = default;

    // Idempotent.
    static void RegisterSettings();

    // Set and the build is for the Google Play store.
    bool IsGpgsEnabled() const override;
    std::string AppId() const override { return appId; }
    std::string WebClientId() const override { return webClientId; }

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("isGpgsEnabled", isGpgsEnabled);
        reader.Field("appId", appId);
        reader.Field("webClientId", webClientId);
    }

    bool isGpgsEnabled = false;
    std::string appId;
    std::string webClientId;
};

}  // namespace Modules::General::GooglePlayGameServices

ENGINE_REGISTER_TYPE(Modules::General::GooglePlayGameServices::ZkGPGSSettings,
                     "Modules.General.GooglePlayGameServices", "ZkGPGSSettings");
