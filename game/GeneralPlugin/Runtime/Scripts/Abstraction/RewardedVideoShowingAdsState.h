#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// What a rewarded placement does on one showing.
enum class RewardedVideoShowingAdsState { None = 0, Rewarded = 1, FreeReward = 2 };

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::RewardedVideoShowingAdsState,
                     "Modules.General.Abstraction", "RewardedVideoShowingAdsState");
