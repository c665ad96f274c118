/*
 * Shows cross-promotion interstitials through the first ready service and keeps the daily count in
 * the preferences. Each availability query first lets an expired window reset the count,
 * ShowInterstitial then raises it, and the show answer stores the window's start time when the
 * count is 1. That order matters, since the answer recognises the first show by the count alone.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/CrossPromoController.h"

#include "engine/base/DateTime.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

namespace Modules::Advertising {

using General::CustomPreferences;

namespace {

long long NowSeconds() {
    return engine::DateTime::UtcNow().ToUnixTimeSeconds();
}

}  // namespace

int CrossPromoController::CountInterstitialShownPerDay() const {
    return CustomPreferences::GetInt(InterstitialTimesShownKey, 0);
}

void CrossPromoController::SetCountInterstitialShownPerDay(int value) {
    CustomPreferences::SetInt(InterstitialTimesShownKey, value);
}

int CrossPromoController::FirstInterstitialShownDataInSeconds() const {
    return CustomPreferences::GetInt(InterstitialFirstShownKey, -1);
}

void CrossPromoController::UpdateInterstitialDailyData() {
    // With a start of 1000000, a query at 1086400 keeps the count and one at 1086401 resets it. A
    // missing start reads as -1, which puts the difference far above the limit, so the count is
    // reset then too. The stored start stays as it is until the next first show.
    if (NowSeconds() - FirstInterstitialShownDataInSeconds() > WindowSeconds) {
        SetCountInterstitialShownPerDay(0);
    }
}

bool CrossPromoController::IsInterstitialAvailable(const std::string&, const Info** serviceInfo) {
    UpdateInterstitialDailyData();
    for (const auto& info : advertisingServiceInfos) {
        if (info.controlledElement->IsInterstitialAvailable()) {
            // Written only on success, so a caller that reads it after a refusal must set it to
            // null beforehand.
            if (serviceInfo != nullptr) {
                *serviceInfo = &info;
            }
            return true;
        }
    }
    return false;
}

void CrossPromoController::ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback) {
    advertisingPlacement = adShowingPlacement;
    const Info* chosen = nullptr;
    // The availability query comes first in the condition, so an expired window is reset before
    // the count is raised, even while an ad is showing.
    if (IsInterstitialAvailable(adShowingPlacement, &chosen) && !IsShowing && chosen != nullptr) {
        advertisingResultCallback = std::move(callback);
        // Raised before the service is called, so an answer during the call sees this show
        // counted.
        SetCountInterstitialShownPerDay(CountInterstitialShownPerDay() + 1);
        IsShowing = true;
        chosen->controlledElement->ShowInterstitial();
        return;
    }
    if (callback) {
        callback(Result::NotAvailable);
    }
}

void CrossPromoController::SetSubscriptionPopupActive(bool isActive) {
    for (const auto& info : advertisingServiceInfos) {
        info.controlledElement->SetIsSubscriptionPopupActive(isActive);
    }
}

void CrossPromoController::AdvertisingService_OnAdShow(Service* service, AdModule module, Result result,
                                                       int delay, const std::string& errorDescription,
                                                       const std::string& adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, errorDescription,
                                                       adIdentifier);
    // A count raised from 0 to 1 stores the time here; at 2 the stored time stays.
    if (CountInterstitialShownPerDay() == 1) {
        CustomPreferences::SetInt(InterstitialFirstShownKey, static_cast<int>(NowSeconds()));
    }
}

}  // namespace Modules::Advertising
