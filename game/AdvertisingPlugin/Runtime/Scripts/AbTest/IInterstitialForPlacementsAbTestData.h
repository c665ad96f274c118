/*
 * Lets a game say which screens may offer an interstitial. The base is inherited virtually, so one
 * object can implement this and the game-state interface and still hold a single
 * IAdvertisingAbTestData.
 */
#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingAbTestData.h"

namespace Modules::Advertising {

// Which screens offer an interstitial when opened or closed.
class IInterstitialForPlacementsAbTestData : public virtual General::Abstraction::IAdvertisingAbTestData {
public:
    // AdvertisingManager keeps the object in its rules and asks again at each check instead of
    // storing the answers.
    virtual bool isNeedShowSettingsOpenInterstitials() const = 0;
    virtual bool isNeedShowSettingsCloseInterstitials() const = 0;
    virtual bool isNeedShowGalleryOpenInterstitials() const = 0;
    virtual bool isNeedShowGalleryCloseInterstitials() const = 0;
    virtual bool isNeedShow9ChestInterstitial() const = 0;
};

}  // namespace Modules::Advertising

ENGINE_REGISTER_TYPE(Modules::Advertising::IInterstitialForPlacementsAbTestData, "Modules.Advertising",
                     "IInterstitialForPlacementsAbTestData",
                     Modules::General::Abstraction::IAdvertisingAbTestData);
