/*
 * Fills the settings object from a content reader and gives access to the one shared instance.
 * Each ReadFields pairs literal field names with members, and the nested blocks have their own.
 * Get registers the asset name before it asks for the instance, and the static accessors go
 * through Get, so they need no set-up call.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/TargetSettings.h"

#include "engine/storage/SettingsRegistry.h"

namespace Modules::General::Utilities {

void TargetSettings::PlatformSettings::ReadFields(engine::ContentReader& reader) {
    // The strings name the fields in the stored asset, independently of the members, so renaming a
    // member must leave its string alone.
    reader.Field("applicationIdentifier", applicationIdentifier);
    reader.Field("applicationName", applicationName);
    reader.Field("applicationCompany", applicationCompany);
    reader.Field("appProjectId", appProjectId);
    reader.Field("versionName", versionName);
}

void TargetSettings::InternalPlatformSettings::ReadFields(engine::ContentReader& reader) {
    reader.Field("shouldUseInternalSettingsForLocalBuild", shouldUseInternalSettingsForLocalBuild);
    reader.Field("applicationIdentifier", applicationIdentifier);
    reader.Field("additionalDefineSymbols", additionalDefineSymbols);
}

void TargetSettings::ReadFields(engine::ContentReader& reader) {
    reader.Field("applicationStoreIdentifier", applicationStoreIdentifier);
    reader.Field("internalSettings", internalSettings);
    reader.Field("iosSettings", iosSettings);
    reader.Field("androidSettings", androidSettings);
    reader.Field("amazonSettings", amazonSettings);
    reader.Field("huaweiSettings", huaweiSettings);
    reader.Field("webGlSettings", webGlSettings);
}

std::shared_ptr<TargetSettings> TargetSettings::Get() {
    // Registered on first use, so that the asset is found however early the first reader comes.
    if (!engine::SettingsRegistry::IsRegistered<TargetSettings>()) {
        engine::SettingsRegistry::Register<TargetSettings>("TargetSettings");
    }
    return Instance();
}

}  // namespace Modules::General::Utilities
