/*
 * Describes the mediation settings as plain public fields with defaults, and copies the asset's
 * values over them. ReadFields ties each field to its key in the asset; all but the banner
 * position are read straight into their member. EnabledAdapters then chooses between the built-in
 * adapter list and the asset's own.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "engine/platform/ads/MediationRecords.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

namespace Modules::Max {

// The mediation back-end's settings asset ("ZkMaxSettings.json"): the SDK key, the ad units per
// format, the banner's placement and size, the adapters and the consent receivers. The key and
// ids in the repository are our own stand-ins; the real ones are supplied at deploy.
class ZkMaxSettings : public General::HelperClasses::ScriptableSingleton<ZkMaxSettings> {
public:
    ZkMaxSettings() = default;
    ZkMaxSettings(const ZkMaxSettings& other) = default;

    static void RegisterSettings();
    static const std::vector<std::string>& DefaultAdapters();
    // The override replaces the default list and is not merged with it: with the flag set and
    // AdaptersOverride empty, no adapter is enabled. The override is returned by reference, so it
    // is valid only as long as this object.
    const std::vector<std::string>& EnabledAdapters() const {
        return IsNonDefaultAdaptersInUse ? AdaptersOverride : DefaultAdapters();
    }

    std::string SdkKey;
    std::string AmazonAppId;
    bool IsBannerEnabled = true;
    std::string BannerId;
    std::string AmazonBannerSlotId;
    bool IsInterstitialEnabled = true;
    std::string InterstitialId;
    std::string AmazonInterstitialSlotId;
    bool IsRewardedEnabled = true;
    std::string RewardedId;
    std::string AmazonRewardedSlotId;
    // The member has the same name as its type, so inside the class the type needs its engine::
    // prefix.
    engine::BannerPosition BannerPosition = engine::BannerPosition::BottomCenter;
    int PhoneBannerWidth = 320;
    int TabletBannerWidth = 728;
    bool EnableAdaptiveBanners = false;
    bool ForceBanners = false;
    bool ShouldStopAutoRefreshOnAdExpand = true;
    bool IsLduModeEnabled = true;
    bool IsNonDefaultAdaptersInUse = false;
    // Has an effect on EnabledAdapters() only while IsNonDefaultAdaptersInUse is true.
    std::vector<std::string> AdaptersOverride;
    std::vector<std::string> ConsentApiClasses;

    // The quoted names are the asset's keys, so renaming one here means renaming it in the asset
    // too.
    void ReadFields(engine::ContentReader& reader) {
        // The enumeration is read through an int that starts at the current position, so a value
        // the reader leaves untouched converts back to the same position.
        int position = static_cast<int>(BannerPosition);
        reader.Field("SdkKey", SdkKey);
        reader.Field("AmazonAppId", AmazonAppId);
        reader.Field("IsBannerEnabled", IsBannerEnabled);
        reader.Field("BannerId", BannerId);
        reader.Field("AmazonBannerSlotId", AmazonBannerSlotId);
        reader.Field("IsInterstitialEnabled", IsInterstitialEnabled);
        reader.Field("InterstitialId", InterstitialId);
        reader.Field("AmazonInterstitialSlotId", AmazonInterstitialSlotId);
        reader.Field("IsRewardedEnabled", IsRewardedEnabled);
        reader.Field("RewardedId", RewardedId);
        reader.Field("AmazonRewardedSlotId", AmazonRewardedSlotId);
        reader.Field("BannerPosition", position);
        reader.Field("PhoneBannerWidth", PhoneBannerWidth);
        reader.Field("TabletBannerWidth", TabletBannerWidth);
        reader.Field("EnableAdaptiveBanners", EnableAdaptiveBanners);
        reader.Field("ForceBanners", ForceBanners);
        reader.Field("ShouldStopAutoRefreshOnAdExpand", ShouldStopAutoRefreshOnAdExpand);
        reader.Field("IsLduModeEnabled", IsLduModeEnabled);
        reader.Field("IsNonDefaultAdaptersInUse", IsNonDefaultAdaptersInUse);
        reader.Field("AdaptersOverride", AdaptersOverride);
        reader.Field("ConsentApiClasses", ConsentApiClasses);
        // Only 0 to 8 is converted: 8 is taken, while 9 or -1 leaves the earlier position,
        // BottomCenter on a fresh object.
        if (position >= 0 && position <= 8) {
            BannerPosition = static_cast<engine::BannerPosition>(position);
        }
    }
};

}  // namespace Modules::Max

ENGINE_REGISTER_TYPE(Modules::Max::ZkMaxSettings, "Modules.Max", "ZkMaxSettings");
