#pragma once

#include <memory>
#include <string>

#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

namespace Modules::General::Utilities {

// The settings asset "TargetSettings" naming the application the SDK runs in: store and package
// identifiers, name, company, engine project id and version name per platform. The update check
// and the purchase analytics read it through the class-wide properties, which always answer from
// the Android block (the build's store). Read-only at run time.
class TargetSettings : public HelperClasses::ScriptableSingleton<TargetSettings> {
public:
    struct PlatformSettings {
        std::string applicationIdentifier;
        std::string applicationName;
        std::string applicationCompany;
        std::string appProjectId;
        std::string versionName;

        void ReadFields(engine::ContentReader& reader);
    };

    // Settings of in-house local builds; carried along, read by nothing at run time.
    struct InternalPlatformSettings {
        bool shouldUseInternalSettingsForLocalBuild = false;
        std::string applicationIdentifier;
        std::string additionalDefineSymbols;

        void ReadFields(engine::ContentReader& reader);
    };

    // The settings asset, or defaults when there is none.
    static std::shared_ptr<TargetSettings> Get();

    static std::string ApplicationStoreIdentifier() { return Get()->applicationStoreIdentifier; }
    static std::string ApplicationIdentifier() { return Get()->Settings().applicationIdentifier; }
    static std::string ApplicationName() { return Get()->Settings().applicationName; }
    static std::string ApplicationCompany() { return Get()->Settings().applicationCompany; }
    static std::string AppProjectId() { return Get()->Settings().appProjectId; }
    static std::string VersionName() { return Get()->Settings().versionName; }
    static InternalPlatformSettings InternalSettings() { return Get()->internalSettings; }

    // The block that applies to this build: the Android one.
    const PlatformSettings& Settings() const { return androidSettings; }

    void ReadFields(engine::ContentReader& reader);

    std::string applicationStoreIdentifier;
    InternalPlatformSettings internalSettings;
    PlatformSettings iosSettings;
    PlatformSettings androidSettings;
    PlatformSettings amazonSettings;
    PlatformSettings huaweiSettings;
    PlatformSettings webGlSettings;
};

}  // namespace Modules::General::Utilities
