#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RewardedVideoShowingAdsState.h"

namespace Modules::General::Abstraction {

// What the ad manager answers for a rewarded placement.
struct RewardedVideoPlacementSettings {
    RewardedVideoShowingAdsState showAdsState = RewardedVideoShowingAdsState::Rewarded;
    float reward = 0.0F;
};

}  // namespace Modules::General::Abstraction
