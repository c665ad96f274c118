/*
 * Leaves availability and showing to the concrete ad service, and fixes the format, so that events
 * raised through the inherited Invoke_ methods reach listeners marked as AdModule::RewardedVideo.
 */
#pragma once

#include <string>

#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/EventAdsImplementor.h"

namespace Modules::Advertising {

// The rewarded-video format of an ad service.
class RewardedVideoModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule Module() const override { return AdModule::RewardedVideo; }
    virtual bool IsVideoAvailable() const = 0;
    virtual void SetIsVideoAvailable(bool value) = 0;
    virtual void ShowVideo(const std::string& placementName) = 0;
};

}  // namespace Modules::Advertising
