/*
 * Adds three integer settings for cross-promotion interstitials to the advertising A/B data.
 * Deriving from IAdvertisingAbTestData lets such an object go into the list that
 * IAdvertisingManager::Initialize takes; code that reads it from there sees the marker type and
 * has to cast to reach these values.
 */
#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingAbTestData.h"

namespace Modules::General::Abstraction {

// Cross-promotion interstitial pacing from A/B data.
class ICrossPromoAdvertisingAbTestData : public virtual IAdvertisingAbTestData {
public:
    virtual int xPromoIntersititalPresentationOffset() const = 0;
    virtual void SetxPromoIntersititalPresentationOffset(int value) = 0;
    virtual int xPromoInterstitialMaxPerDay() const = 0;
    virtual void SetxPromoInterstitialMaxPerDay(int value) = 0;
    virtual int xPromoFirstInterstitialShowNumber() const = 0;
    virtual void SetxPromoFirstInterstitialShowNumber(int value) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ICrossPromoAdvertisingAbTestData,
                     "Modules.General.Abstraction", "ICrossPromoAdvertisingAbTestData",
                     Modules::General::Abstraction::IAdvertisingAbTestData);
