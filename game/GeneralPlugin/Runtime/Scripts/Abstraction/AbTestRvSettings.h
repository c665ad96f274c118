/*
 * Holds two rewarded-video patterns and a reward value, with defaults that apply until a setter
 * replaces them. The setters swap in a whole new pattern and do no checking, so an empty pattern
 * is accepted.
 */
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RewardedVideoShowingAdsState.h"

namespace Modules::General::Abstraction {

// Rewarded-video patterns from A/B data: the pattern of the first showings, then the repeating one.
class AbTestRvSettings {
public:
    using Pattern = std::vector<RewardedVideoShowingAdsState>;

    // Returns a reference to the stored pattern, so a later SetRewardedMain changes what the
    // caller sees. Copy it to keep the old one.
    const Pattern& RewardedMain() const noexcept { return rewardedMain; }
    void SetRewardedMain(Pattern value) { rewardedMain = std::move(value); }
    const Pattern& RewardedLoop() const noexcept { return rewardedLoop; }
    void SetRewardedLoop(Pattern value) { rewardedLoop = std::move(value); }
    float RewardValue() const noexcept { return rewardValue; }
    void SetRewardValue(float value) noexcept { rewardValue = value; }

private:
    // With the defaults the sequence is None, FreeReward, None, Rewarded, and then Rewarded, None,
    // Rewarded, None and so on from the loop.
    Pattern rewardedMain{RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::FreeReward,
                         RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::Rewarded};
    Pattern rewardedLoop{RewardedVideoShowingAdsState::Rewarded, RewardedVideoShowingAdsState::None};
    float rewardValue = 50.0F;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::AbTestRvSettings, "Modules.General.Abstraction",
                     "AbTestRvSettings");
