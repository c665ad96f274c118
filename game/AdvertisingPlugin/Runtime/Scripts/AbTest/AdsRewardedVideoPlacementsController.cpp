/*
 * Turns a placement name and a player level into a reward state: levels count from 1, walk the
 * main list once and then go round the loop list.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/AbTest/AdsRewardedVideoPlacementsController.h"

#include <stdexcept>

namespace Modules::Advertising {

using General::Abstraction::RewardedVideoShowingAdsState;

General::Abstraction::RewardedVideoPlacementSettings
AdsRewardedVideoPlacementsController::GetPlacementSettings(const std::string& placement, int level) const {
    const auto found = remoteRewardsSettings.find(placement);
    if (found == remoteRewardsSettings.end()) {
        throw std::invalid_argument("Placement " + placement + " is not valid");
    }
    if (level <= 0) {
        throw std::invalid_argument("Not valid level for " + placement);
    }
    const auto& settings = found->second;
    const auto& main = settings.RewardedMain();
    const auto& loop = settings.RewardedLoop();
    const auto m = static_cast<int>(main.size());
    RewardedVideoShowingAdsState state = RewardedVideoShowingAdsState::None;
    // With 3 main and 2 loop entries, level 3 takes main[2], level 4 loop[0], level 5 loop[1] and
    // level 6 loop[0] again. An empty loop leaves None and avoids a remainder by zero.
    if (level <= m) {
        state = main[static_cast<std::size_t>(level - 1)];
    } else if (!loop.empty()) {
        state = loop[static_cast<std::size_t>((level - m - 1) % static_cast<int>(loop.size()))];
    }
    return {state, settings.RewardValue()};
}

}  // namespace Modules::Advertising
