/*
 * Leaves availability and showing to the concrete ad service, and fixes the format, so that events
 * raised through the inherited Invoke_ methods reach listeners marked as AdModule::Interstitial.
 */
#pragma once

#include <string>

#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/EventAdsImplementor.h"

namespace Modules::Advertising {

// The interstitial format of an ad service.
class InterstitialModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule Module() const override { return AdModule::Interstitial; }
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void SetIsInterstitialAvailable(bool value) = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
};

}  // namespace Modules::Advertising
