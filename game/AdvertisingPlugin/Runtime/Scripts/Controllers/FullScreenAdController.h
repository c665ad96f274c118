/*
 * Gives full-screen formats one show path, while the derived class supplies the readiness test and
 * the actual show call. Show asks IsAvailable for a service, then either stores the callback and
 * placement and starts the ad, or reports why it refused. The callback is kept only for a show
 * that starts; a refusal answers it on the spot.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/AdvertisingController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdAvailabilityParameterType.h"

namespace Modules::Advertising {

// The show path shared by interstitials and rewarded videos: the first service with an ad ready
// serves; a refusal is checked, counted and answered NotAvailable.
template <class T>
class FullScreenAdController : public AdvertisingController<T> {
public:
    using Base = AdvertisingController<T>;
    using Base::Base;
    using Base::SendAdAvailabilityCheck;
    using typename Base::Info;
    using typename Base::Result;
    using typename Base::ResultCallback;

    // The chosen service is tested again, because the choice may name one that is not ready.
    // serviceInfo then still points at it while the result is false, which lets a refusal name a
    // service.
    bool IsAvailable(const Info** serviceInfo = nullptr) const {
        const Info* chosen = this->ChooseService([this](T& module) { return IsReady(module); });
        if (serviceInfo) {
            *serviceInfo = chosen;
        }
        return chosen && IsReady(*chosen->controlledElement);
    }

    void Show(const std::string& adShowingPlacement, ResultCallback callback) {
        const Info* info = nullptr;
        const bool ready = IsAvailable(&info);
        std::string error;
        // An ad on screen is tested first, so it gives its own error even when another ad is
        // ready.
        if (this->IsShowing) {
            error = AdAvailabilityErrorType::AdIsShowing;
        } else if (this->advertisingServiceInfos.empty()) {
            // With no services there is nothing to name, so neither a check nor a counter update
            // is sent.
            if (callback) {
                callback(Result::NotAvailable);
            }
            return;
        } else if (ready) {
            // Everything is stored before ShowOn, so a module that answers during the call finds
            // the callback and the flag in place.
            this->advertisingResultCallback = std::move(callback);
            this->advertisingPlacement = adShowingPlacement;
            this->IsShowing = true;
            this->SendAdAvailabilityCheck(adShowingPlacement, true, info, {});
            ShowOn(*info->controlledElement, adShowingPlacement);
            return;
        }
        // Only the case with no ad ready gets here without an error; the last load error is
        // appended after an underscore.
        if (error.empty()) {
            error = std::string(AdAvailabilityErrorType::NoAdAvailable) + "_" + this->LastLoadError();
        }
        this->SendAdAvailabilityCheck(adShowingPlacement, false, info, error);
        if (this->analyticsTracker) {
            this->analyticsTracker->UpdateAdCounterByModule(this->Module());
        }
        if (callback) {
            callback(Result::NotAvailable);
        }
    }

    // Hiding a full-screen ad is not supported.
    void Hide(ResultCallback callback, const char* message) {
        this->IsShowing = false;
        if (callback) {
            callback(Result::Error);
        }
        // Thrown after the callback has been answered with Error, so a caller gets both.
        throw std::logic_error(message);
    }

    // Sends a check for a refusal decided by the ad manager, naming the service a show would use.
    void SendAdAvailabilityCheck(const std::string& placement, bool isAdAvailable, const std::string& error) {
        const Info* info = nullptr;
        IsAvailable(&info);
        Base::SendAdAvailabilityCheck(placement, isAdAvailable, info, error);
    }

protected:
    virtual bool IsReady(const T& module) const = 0;
    virtual void ShowOn(T& module, const std::string& placement) = 0;
};

}  // namespace Modules::Advertising
