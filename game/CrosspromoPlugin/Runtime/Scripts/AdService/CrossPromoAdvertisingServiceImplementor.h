#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/CrossPromoModuleImplementor.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/ICrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoTypes.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingNecessaryInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingService.h"

namespace Modules::CrossPromo {

// The cross-promotion interstitial as an ad format: every member reads or writes the service, whose
// interstitial events it reports as the format's events.
class CrossPromoPluginModuleImplementor final : public Advertising::CrossPromoModuleImplementor {
public:
    explicit CrossPromoPluginModuleImplementor(Service* service);
    ~CrossPromoPluginModuleImplementor() override;

    bool IsInterstitialAvailable() const override;
    void ShowInterstitial() override;
    bool IsSubscriptionPopupActive() const override;
    void SetIsSubscriptionPopupActive(bool value) override;

private:
    void OnAdClosed(AdType type, const AdImpressionResult& result);

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The ad service "crosspromo": its start starts the cross-promotion service with the settings
// asset, the game facts and the A/B data (asked for at the start). A start that fails reports Failed.
class CrossPromoAdvertisingServiceImplementor final : public General::Abstraction::IAdvertisingService {
public:
    using AbTestDataGetter = std::function<std::shared_ptr<ICrossPromoAbTestData>()>;
    using Status = General::Abstraction::InitializationStatus;

    CrossPromoAdvertisingServiceImplementor(
        std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> gameData,
        AbTestDataGetter abTestData);

    engine::Event<IInitializable&, Status>& OnServiceInitialized() override { return initialized; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override;
    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return "crosspromo"; }
    std::vector<std::shared_ptr<General::Abstraction::IEventAds>> SupportedAdsModules() const override {
        return {module};
    }

    void ShowAd(AdType type, const std::string& placement,
                std::function<void(const AdImpressionResult&)> callback);

private:
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> gameData;
    AbTestDataGetter getAbTestData;
    std::shared_ptr<CrossPromoPluginModuleImplementor> module;
    engine::Event<IInitializable&, Status> initialized;
};

}  // namespace Modules::CrossPromo

ENGINE_REGISTER_TYPE(Modules::CrossPromo::CrossPromoAdvertisingServiceImplementor, "Modules.CrossPromo",
                     "CrossPromoAdvertisingServiceImplementor",
                     Modules::General::Abstraction::IAdvertisingService);
