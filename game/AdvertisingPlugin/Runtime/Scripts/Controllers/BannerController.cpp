/*
 * Shows a banner through the first service that has one and hides it through that same service.
 * ShowBanner stores the callback, the showing flag and the service's index, the service's answer
 * comes back through AdvertisingService_OnAdShow, and HideBanner uses the index to find the
 * service again.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/BannerController.h"

namespace Modules::Advertising {

// Asks the services in list order and stops at the first with a banner. With a tracker set, each
// service asked causes a check to be sent, so the query has a side effect: with three services and
// a banner only at the second, two checks go out, false and then true.
bool BannerController::IsBannerAvailable(const std::string& placementName, const Info** serviceInfo) const {
    for (const auto& info : advertisingServiceInfos) {
        const bool available = info.controlledElement->IsBannerAvailable();
        if (analyticsTracker) {
            analyticsTracker->SendAdAvailabilityCheck(*info.advertisingService, AdModule::Banner, available,
                                                      placementName, {});
        }
        if (available) {
            if (serviceInfo) {
                *serviceInfo = &info;
            }
            return true;
        }
    }
    if (serviceInfo) {
        *serviceInfo = nullptr;
    }
    return false;
}

void BannerController::ShowBanner(const std::string& adShowingPlacement, ResultCallback callback) {
    // An empty placement keeps the one from the previous call.
    if (!adShowingPlacement.empty()) {
        advertisingPlacement = adShowingPlacement;
    }
    if (IsShowing) {
        if (callback) {
            callback(Result::Success);
        }
        return;
    }
    const Info* info = nullptr;
    if (!advertisingServiceInfos.empty() && IsBannerAvailable(advertisingPlacement, &info)) {
        // The state is stored before the service is called, so an answer that arrives during the
        // call already finds it.
        advertisingResultCallback = std::move(callback);
        // Distance from the start of the list: the third entry gives 2.
        activeBannerServiceInfo = static_cast<int>(info - advertisingServiceInfos.data());
        IsShowing = true;
        info->controlledElement->ShowBanner(advertisingPlacement);
        return;
    }
    if (callback) {
        callback(Result::NotAvailable);
    }
}

void BannerController::HideBanner(ResultCallback callback) {
    if (IsShowing && activeBannerServiceInfo < 0) {
        if (callback) {
            callback(Result::Error);
        }
        General::CustomDebug::Log("No active banner showing");
        return;
    }
    if (IsShowing) {
        // The state is cleared before the service is called, so the index has to be copied out
        // first.
        IsShowing = false;
        const auto active = static_cast<std::size_t>(activeBannerServiceInfo);
        activeBannerServiceInfo = -1;
        advertisingServiceInfos[active].controlledElement->HideBanner();
    }
    if (callback) {
        callback(Result::Success);
    }
}

void BannerController::AdvertisingService_OnAdShow(Service* service, AdModule module, Result result,
                                                   int delay, const std::string& errorDescription,
                                                   const std::string& adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, errorDescription,
                                                       adIdentifier);
    Answer(result);
}

}  // namespace Modules::Advertising
