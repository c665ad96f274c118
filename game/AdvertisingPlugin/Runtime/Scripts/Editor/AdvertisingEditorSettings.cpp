/*
 * Answers which formats the simulator offers and which settings block belongs to each. Both
 * lookups work on the blocks held by value in the settings object, so the pointers handed out stay
 * valid only as long as that object.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorSettings.h"

#include "engine/storage/SettingsRegistry.h"

namespace Modules::Advertising {

using General::Abstraction::AdModule;

void AdvertisingEditorSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<AdvertisingEditorSettings>("AdvertisingEditorSettings");
}

std::vector<AdModule> AdvertisingEditorSettings::SupportedModules() const {
    std::vector<AdModule> modules;
    // The casts give the braced list one element type; three different pointer types would not
    // deduce.
    for (const AdModuleSettings* block :
         {static_cast<const AdModuleSettings*>(&customBannerSettings),
          static_cast<const AdModuleSettings*>(&interstitialModuleSettings),
          static_cast<const AdModuleSettings*>(&rewardedVideoModuleSettings)}) {
        if (General::Abstraction::HasFlag(supportedModules, block->ModuleType())) {
            modules.push_back(block->ModuleType());
        }
    }
    return modules;
}

const AdModuleSettings* AdvertisingEditorSettings::ModuleSettings(AdModule module) const {
    switch (module) {
        case AdModule::Banner:
            return &customBannerSettings;
        case AdModule::Interstitial:
            return &interstitialModuleSettings;
        case AdModule::RewardedVideo:
            return &rewardedVideoModuleSettings;
        // None ends here, and so does a combination of several flags.
        default:
            return nullptr;
    }
}

}  // namespace Modules::Advertising
