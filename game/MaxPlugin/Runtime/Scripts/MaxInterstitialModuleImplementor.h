/*
 * Plugs the interstitial format into MaxModule: it names the ad unit, starts the load and keeps
 * the flag that says an ad is ready. Missing settings give an empty ad unit id.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/InterstitialModuleImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxModule.h"

namespace Modules::Max {

// Interstitials through the mediation SDK; a close reports Skip and loads the next one.
class MaxInterstitialModuleImplementor : public MaxModule<Advertising::InterstitialModuleImplementor> {
public:
    MaxInterstitialModuleImplementor(General::Abstraction::IAdvertisingService* service,
                                     std::shared_ptr<const ZkMaxSettings> settings,
                                     std::shared_ptr<engine::IMediationSdk> sdk);

    std::string AdUnitId() const override { return settings ? settings->InterstitialId : std::string(); }
    bool IsInterstitialAvailable() const override { return available; }
    void SetIsInterstitialAvailable(bool value) override { available = value; }
    void ShowInterstitial(const std::string& placementName) override;

protected:
    void StartLoad() override;
    void SetAvailable(bool value) override { available = value; }

private:
    // StartLoad clears it and OnLoaded sets it through SetAvailable; the public setter writes the
    // same flag.
    bool available = false;
};

}  // namespace Modules::Max
