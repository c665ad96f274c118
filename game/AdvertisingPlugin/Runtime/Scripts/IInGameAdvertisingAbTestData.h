#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingAbTestData.h"

namespace Modules::Advertising {

// The remotely tuned rules of in-game advertising that the ad manager applies: minimum levels,
// pauses between interstitials, the inactivity interstitial and the mediation keywords.
class IInGameAdvertisingAbTestData : public virtual General::Abstraction::IAdvertisingAbTestData {
public:
    virtual const std::map<General::Abstraction::AdModule, float>& advertisingAvailabilityEventInfo()
        const = 0;
    virtual int minLevelForBannerShowing() const = 0;
    virtual int minLevelForInterstitialShowing() const = 0;
    virtual float delayBetweenInterstitials() const = 0;
    virtual float delayBetweenInactivityInterstitials() const = 0;
    virtual bool isNeedShowInactivityInterstitial() const = 0;
    // Empty when the remote data names none.
    virtual const std::vector<std::string>& maxWaterfallKeywords() const = 0;
};

}  // namespace Modules::Advertising

ENGINE_REGISTER_TYPE(Modules::Advertising::IInGameAdvertisingAbTestData, "Modules.Advertising",
                     "IInGameAdvertisingAbTestData", Modules::General::Abstraction::IAdvertisingAbTestData);
