/*
 * Settles the amount a roulette cell pays. The draw from rewardAmounts happens once and is kept,
 * while the subscription and the current level are checked again on each call.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteDescriptions/RouletteData.h"

#include "engine/base/Random.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"

namespace Game::BusinessLogic::Descriptions::RouletteDescriptions {

int RouletteData::GetRandomReward() {
    // The flag is tested rather than the amount, because 0 is a valid kept amount.
    if (!isRewardCached) {
        cachedRewardAmount = rewardAmounts.empty()
                                 ? 0
                                 : rewardAmounts[static_cast<std::size_t>(
                                       engine::Random::Range(0, static_cast<int>(rewardAmounts.size())))];
        isRewardCached = true;
    }
    using Hub = GameServices::GameServicesHub;
    const auto subscription = Hub::SubscriptionService();
    if (!subscription || !subscription->IsSubscriptionActive()) {
        return cachedRewardAmount;
    }
    const auto configs = Hub::ConfigsService();
    const auto roulette = configs ? configs->RouletteConfig() : nullptr;
    if (roulette && roulette->IsCouponInLevelReward()) {
        return cachedRewardAmount;
    }
    // Only the returned value is halved, so repeated calls do not halve again; integer division
    // turns 25 into 12.
    return cachedRewardAmount / 2;
}

}  // namespace Game::BusinessLogic::Descriptions::RouletteDescriptions
