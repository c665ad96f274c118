/*
 * Leaves availability, showing and hiding to the concrete ad service, and fixes the format, so
 * that events raised through the inherited Invoke_ methods reach listeners marked as
 * AdModule::Banner.
 */
#pragma once

#include <string>

#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/EventAdsImplementor.h"

namespace Modules::Advertising {

// The banner format of an ad service.
class BannerModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule Module() const override { return AdModule::Banner; }
    virtual bool IsBannerAvailable() const = 0;
    virtual void SetIsBannerAvailable(bool value) = 0;
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Modules::Advertising
