/*
 * An interface that adds a list of per-placement rewarded-video settings to the advertising A/B
 * data. The base is inherited virtually, so a class combining several such interfaces holds a
 * single IAdvertisingAbTestData.
 */
#pragma once

#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RvPlacementAbTestData.h"

namespace Modules::General::Abstraction {

// Rewarded-video patterns per placement from A/B data; nothing implements it here.
class IAbTestRewardSettingsData : public virtual IAdvertisingAbTestData {
public:
    virtual std::vector<RvPlacementAbTestData> GetRewardsSettings() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAbTestRewardSettingsData, "Modules.General.Abstraction",
                     "IAbTestRewardSettingsData", Modules::General::Abstraction::IAdvertisingAbTestData);
