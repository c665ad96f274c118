#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/platform/ads/MediationRecords.h"

namespace engine {

// The ad-mediation SDK: configuration and start, interstitials and rewarded videos by ad unit,
// banners, the consent window (CMP) and per-vendor additional consent. Its events are raised where
// the SDK delivers them (its own thread unless a dispatcher was given); subscribe from any thread.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    // --- Configuration and start ----------------------------------------------------------------
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetTargetingKeywords(const std::vector<std::string>& keywords) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool HasUserConsent() const = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual MediationSdkConfiguration Configuration() const = 0;
    virtual bool IsTablet() const = 0;
    virtual std::string UserSegmentName() const = 0;
    virtual void ShowMediationDebugger() = 0;

    // --- Interstitial and rewarded video --------------------------------------------------------
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData = {}) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData = {}) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;

    // --- Banner ---------------------------------------------------------------------------------
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    // Creates and loads the banner; it stays invisible until ShowBanner.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // --- Consent --------------------------------------------------------------------------------
    virtual bool HasSupportedCmp() const = 0;
    // Opens the consent window; `done` receives the window's error, or nothing when it succeeded.
    virtual void ShowCmpForExistingUser(std::function<void(const std::optional<CmpError>&)> done) = 0;
    // The additional-consent status of a vendor number: true, false, or unknown (nullopt).
    virtual std::optional<bool> AdditionalConsentStatus(int vendorId) const = 0;

    // --- Events ---------------------------------------------------------------------------------
    ThreadSafeEvent<const MediationSdkConfiguration&> SdkInitialized;

    ThreadSafeEvent<const std::string&, const MediationAdInfo&> InterstitialLoaded;
    ThreadSafeEvent<const std::string&, const MediationErrorInfo&> InterstitialLoadFailed;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> InterstitialDisplayed;
    ThreadSafeEvent<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>
        InterstitialDisplayFailed;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> InterstitialClicked;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> InterstitialHidden;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> InterstitialRevenuePaid;

    ThreadSafeEvent<const std::string&, const MediationAdInfo&> RewardedAdLoaded;
    ThreadSafeEvent<const std::string&, const MediationErrorInfo&> RewardedAdLoadFailed;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> RewardedAdDisplayed;
    ThreadSafeEvent<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>
        RewardedAdDisplayFailed;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> RewardedAdClicked;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> RewardedAdHidden;
    ThreadSafeEvent<const std::string&, const MediationReward&, const MediationAdInfo&>
        RewardedAdReceivedReward;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> RewardedAdRevenuePaid;

    ThreadSafeEvent<const std::string&, const MediationAdInfo&> BannerLoaded;
    ThreadSafeEvent<const std::string&, const MediationErrorInfo&> BannerLoadFailed;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> BannerClicked;
    ThreadSafeEvent<const std::string&, const MediationAdInfo&> BannerRevenuePaid;
};

}  // namespace engine
