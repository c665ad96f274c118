/*
 * Stands in for a cross-promotion ad service, so that tests can steer it without a real ad
 * back-end. The service builds one format for itself and hands out that same shared object each
 * time its modules are asked for. A test sets the format's public fields before the code under
 * test reads them, and reads the show count afterwards.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/CrossPromoModuleImplementor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingService.h"

namespace AdvertisingTesting {

// A cross-promotion format whose readiness the test sets and whose shows it answers by hand.
class FakeCrossPromo final : public Modules::Advertising::CrossPromoModuleImplementor {
public:
    using CrossPromoModuleImplementor::CrossPromoModuleImplementor;
    bool IsInterstitialAvailable() const override { return ready; }
    // Counts the call even when ready is false, and reports no outcome from here.
    void ShowInterstitial() override { ++shows; }
    bool IsSubscriptionPopupActive() const override { return popup; }
    void SetIsSubscriptionPopupActive(bool value) override { popup = value; }
    bool ready = true;
    bool popup = false;
    int shows = 0;
};

// The ad service named "crosspromo" with only that format.
class FakeCrossPromoService final : public Modules::General::Abstraction::IAdvertisingService {
public:
    using Status = Modules::General::Abstraction::InitializationStatus;
    engine::Event<IInitializable&, Status>& OnServiceInitialized() override { return started; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override { started.Invoke(*this, Status::Success); }
    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return "crosspromo"; }
    std::vector<std::shared_ptr<Modules::General::Abstraction::IEventAds>> SupportedAdsModules()
        const override {
        return {module};
    }

    engine::Event<IInitializable&, Status> started;
    // Built with a pointer to this service, so a module kept by other code must not use it after
    // the service is gone.
    std::shared_ptr<FakeCrossPromo> module = std::make_shared<FakeCrossPromo>(this);
};

}  // namespace AdvertisingTesting
