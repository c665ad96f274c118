/*
 * Lets a game say at which of its moments an interstitial may be offered. AdvertisingManager finds
 * the object by a dynamic cast and adds the matching rules and placements only when it has one.
 */
#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingAbTestData.h"

namespace Modules::Advertising {

// Which game moments offer an interstitial.
class IInterstitialForGameStateAbTestData : public virtual General::Abstraction::IAdvertisingAbTestData {
public:
    // The availability rules call these getters at each check, so an answer may change during
    // play.
    virtual bool isNeedShowInterstitialBeforeResult() const = 0;
    virtual bool isNeedShowInterstitialAfterResult() const = 0;
    virtual bool isNeedShowInterstitialAfterBackground() const = 0;
    virtual bool isNeedShowInterstitialAfterSegment() const = 0;
    virtual bool isNeedShowInGameRestartInterstitial() const = 0;
};

}  // namespace Modules::Advertising

ENGINE_REGISTER_TYPE(Modules::Advertising::IInterstitialForGameStateAbTestData, "Modules.Advertising",
                     "IInterstitialForGameStateAbTestData",
                     Modules::General::Abstraction::IAdvertisingAbTestData);
