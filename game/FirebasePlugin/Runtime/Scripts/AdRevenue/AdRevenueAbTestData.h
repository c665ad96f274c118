#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Modules::Firebase::AdRevenue {

// The A/B record of the ad-revenue milestones. The application registers it empty; its country
// groups come with the revenue tracker.
class AdRevenueAbTestData : public General::Abstraction::IAbTestData {};

}  // namespace Modules::Firebase::AdRevenue

ENGINE_REGISTER_TYPE(Modules::Firebase::AdRevenue::AdRevenueAbTestData, "Modules.Firebase.AdRevenue",
                     "AdRevenueAbTestData", Modules::General::Abstraction::IAbTestData);
