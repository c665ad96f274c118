/*
 * Defines the read-only view of the cross-promotion A/B values, made of getters that an
 * implementation must all supply. The base IAbTestData is inherited virtually, so a class that
 * combines this interface with another one doing the same holds a single IAbTestData.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "engine/math/Color.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/InGamePlacementData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoTypes.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Modules::CrossPromo {

// What the cross-promotion service, its client and its views read of the A/B data.
class ICrossPromoAbTestData : public virtual General::Abstraction::IAbTestData {
public:
    using PlacementSettings = std::map<Placement, InGamePlacementData>;

    virtual engine::Color xPromoInterstitialAppNameColor() const = 0;
    virtual engine::Color xPromoInterstitialAppNameShadowColor() const = 0;
    virtual engine::Color xPromoInterstitialBackgroundColor() const = 0;
    virtual float xPromoInterstitialSkipButtonShowDelay() const = 0;
    virtual float xPromoInterstitialCloseButtonShowDelay() const = 0;
    virtual int xPromoInGameStartLevel() const = 0;
    virtual bool xPromoInGameCloseOnClick() const = 0;
    virtual bool xPromoInterstitialIsVideoLooped() const = 0;
    virtual bool xPromoInterstitialCloseOnCLick() const = 0;
    // The map is ordered by Placement and has at most one entry for each. It is returned by
    // reference, so its lifetime is bound to this object.
    virtual const PlacementSettings& crossPromoInGameSettings() const = 0;
    virtual const std::vector<std::string>& campaigns() const = 0;
    virtual bool isCampaignsCheckIgnored() const = 0;
};

}  // namespace Modules::CrossPromo

// Names IAbTestData as the parent, matching the base class in the declaration above.
ENGINE_REGISTER_TYPE(Modules::CrossPromo::ICrossPromoAbTestData, "Modules.CrossPromo",
                     "ICrossPromoAbTestData", Modules::General::Abstraction::IAbTestData);
