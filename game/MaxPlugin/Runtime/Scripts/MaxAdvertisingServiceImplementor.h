#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "engine/platform/ads/IMediationSdk.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingService.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxSettings.h"

namespace Modules::Max {

class MaxBannerModuleImplementor;
class MaxInterstitialModuleImplementor;
class MaxRewardedAdModuleImplementor;

// The ad service over the mediation SDK: a module per enabled format with an ad unit (banner,
// interstitial, rewarded video), loaded when the service starts. The SDK itself is configured and
// started by the consent step.
class MaxAdvertisingServiceImplementor : public General::Abstraction::IAdvertisingService {
public:
    // `settings` null: the asset is missing; `sdk` null: the one in the facade's slot.
    explicit MaxAdvertisingServiceImplementor(std::shared_ptr<const ZkMaxSettings> settings,
                                              std::shared_ptr<engine::IMediationSdk> sdk = nullptr);
    ~MaxAdvertisingServiceImplementor() override;

    engine::Event<IInitializable&, General::Abstraction::InitializationStatus>& OnServiceInitialized()
        override {
        return onServiceInitialized;
    }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;

    // Left out while the ad simulator serves instead.
    bool IsSupportedByCurrentPlatform() const override;
    std::string ServiceName() const override { return "max"; }
    std::vector<std::shared_ptr<General::Abstraction::IEventAds>> SupportedAdsModules() const override {
        return supportedAdsModules;
    }

    const std::shared_ptr<MaxBannerModuleImplementor>& BannerModule() const noexcept { return bannerModule; }
    const std::shared_ptr<MaxInterstitialModuleImplementor>& InterstitialModule() const noexcept {
        return interstitialModule;
    }
    const std::shared_ptr<MaxRewardedAdModuleImplementor>& RewardedModule() const noexcept {
        return rewardedModule;
    }

private:
    std::shared_ptr<const ZkMaxSettings> settings;
    std::shared_ptr<engine::IMediationSdk> sdk;
    engine::Event<IInitializable&, General::Abstraction::InitializationStatus> onServiceInitialized;
    std::shared_ptr<MaxBannerModuleImplementor> bannerModule;
    std::shared_ptr<MaxInterstitialModuleImplementor> interstitialModule;
    std::shared_ptr<MaxRewardedAdModuleImplementor> rewardedModule;
    std::vector<std::shared_ptr<General::Abstraction::IEventAds>> supportedAdsModules;
};

}  // namespace Modules::Max

ENGINE_REGISTER_TYPE(Modules::Max::MaxAdvertisingServiceImplementor, "Modules.Max",
                     "MaxAdvertisingServiceImplementor", Modules::General::Abstraction::IAdvertisingService);
