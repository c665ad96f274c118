#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/EventAdsImplementor.h"

namespace Modules::Advertising {

// The cross-promotion format of an ad service: an interstitial of the maker's own games (its events
// name the Interstitial module) that stays away while the subscription popup is open.
class CrossPromoModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule Module() const override { return AdModule::Interstitial; }
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsSubscriptionPopupActive() const = 0;
    virtual void SetIsSubscriptionPopupActive(bool value) = 0;
};

}  // namespace Modules::Advertising
