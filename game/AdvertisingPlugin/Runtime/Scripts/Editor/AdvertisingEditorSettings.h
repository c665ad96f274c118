/*
 * Gathers one block per ad format plus the countdown shared by both full-screen formats, and fills
 * them from the asset through ReadFields. The service asks SupportedModules which formats to
 * create, and each created module then finds its own block through ModuleSettings. The flags
 * decide only what is offered: the block of a format that is switched off can still be read.
 */
#pragma once

#include <vector>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/CustomBannerSettings.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/InterstitialSettings.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/RewardedVideoSettings.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/VideoSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

namespace Modules::Advertising {

// The ad simulator's settings asset ("AdvertisingEditorSettings.json"): the formats it offers (flags,
// all three by default), the banner's layout, the full-screen countdown and each format's delays
// and hot keys.
class AdvertisingEditorSettings
    : public General::HelperClasses::ScriptableSingleton<AdvertisingEditorSettings> {
public:
    AdvertisingEditorSettings() = default;
    AdvertisingEditorSettings(const AdvertisingEditorSettings& other) = default;

    static void RegisterSettings();

    // These getters return references into this object, so a caller must keep the settings alive
    // while using them.
    const CustomBannerSettings& EditorBannerSettings() const noexcept { return customBannerSettings; }
    const VideoSettings& EditorVideoSettings() const noexcept { return videoSettings; }
    const InterstitialSettings& EditorInterstitialModuleSettings() const noexcept {
        return interstitialModuleSettings;
    }
    const RewardedVideoSettings& EditorRewardedVideoModuleSettings() const noexcept {
        return rewardedVideoModuleSettings;
    }
    // The formats offered, in the order Banner, Interstitial, RewardedVideo.
    std::vector<General::Abstraction::AdModule> SupportedModules() const;
    // The block of a format (nullptr for another value).
    const AdModuleSettings* ModuleSettings(General::Abstraction::AdModule module) const;

    void ReadFields(engine::ContentReader& reader) {
        // The flags pass through an int because the field holds a combination, not one enumerator.
        // Starting from the current value keeps the default if the reader leaves the variable
        // untouched.
        int flags = static_cast<int>(supportedModules);
        reader.Field("supportedModules", flags);
        // Only the three lowest bits are kept: 15 becomes 7, and 8 becomes 0, which makes
        // SupportedModules return an empty list.
        supportedModules = static_cast<General::Abstraction::AdModule>(flags & 7);
        reader.Field("customBannerSettings", customBannerSettings);
        reader.Field("videoSettings", videoSettings);
        reader.Field("interstitialModuleSettings", interstitialModuleSettings);
        reader.Field("rewardedVideoModuleSettings", rewardedVideoModuleSettings);
    }

    // The initializers from here on make a default-constructed object usable before ReadFields has
    // run.
    General::Abstraction::AdModule supportedModules = General::Abstraction::AdModule::RewardedVideo |
                                                      General::Abstraction::AdModule::Interstitial |
                                                      General::Abstraction::AdModule::Banner;
    CustomBannerSettings customBannerSettings;
    VideoSettings videoSettings;
    InterstitialSettings interstitialModuleSettings;
    RewardedVideoSettings rewardedVideoModuleSettings;
};

}  // namespace Modules::Advertising

ENGINE_REGISTER_TYPE(Modules::Advertising::AdvertisingEditorSettings, "Modules.Advertising",
                     "AdvertisingEditorSettings");
