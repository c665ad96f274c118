#pragma once

#include <string>

#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/AdvertisingController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/CrossPromoModuleImplementor.h"

namespace Modules::Advertising {

// The cross-promotion interstitials: shown by the first service with one ready, counted per 24-hour
// window that starts at its first show (kept in the preferences, so it survives restarts). No
// availability check is sent and no counter of the tracker moves. Idle while no application lists a
// cross-promotion service.
class CrossPromoController : public AdvertisingController<CrossPromoModuleImplementor> {
public:
    static constexpr const char* InterstitialTimesShownKey = "interstitialTimesShown";
    static constexpr const char* InterstitialFirstShownKey = "interstitialFirstShown";
    static constexpr long long WindowSeconds = 86400;

    using AdvertisingController::AdvertisingController;

    int CountInterstitialShownPerDay() const;
    void SetCountInterstitialShownPerDay(int value);
    // Unix time in seconds of the window's first show; -1 when none is stored.
    int FirstInterstitialShownDataInSeconds() const;

    // Starts a new window once more than a day has passed since its first show (or none is stored).
    void UpdateInterstitialDailyData();
    bool IsInterstitialAvailable(const std::string& placementName, const Info** serviceInfo = nullptr);
    void ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback);
    void SetSubscriptionPopupActive(bool isActive);

protected:
    AdModule Module() const override { return AdModule::Interstitial; }
    void AdvertisingService_OnAdShow(Service* service, AdModule module, Result result, int delay,
                                     const std::string& errorDescription,
                                     const std::string& adIdentifier) override;
};

}  // namespace Modules::Advertising
