#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"

namespace Game::BusinessLogic::Descriptions::RouletteDescriptions {

// One cell of the reward roulette: its look, its picture, the amounts it may pay and its weight in
// the random pool. The amount is drawn once per run and kept in the item (never saved).
class RouletteData {
public:
    virtual ~RouletteData() = default;

    const engine::AssetRef<engine::GameObject>& Template() const { return cellTemplate; }
    const engine::AssetRef<engine::Sprite>& Sprite() const { return sprite; }
    const std::vector<int>& RewardAmounts() const { return rewardAmounts; }
    int Weight() const { return weight; }
    bool IsRewardCached() const { return isRewardCached; }

    // The kept amount (drawn on the first call), halved toward zero while a subscription is active
    // unless the current level has a fixed roulette item. 0 for an item without amounts.
    int GetRandomReward();

    void RewardAmounts(std::vector<int> value) { rewardAmounts = std::move(value); }
    void Weight(int value) { weight = value; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("template", cellTemplate);
        reader.Field("sprite", sprite);
        reader.Field("rewardAmounts", rewardAmounts);
        reader.Field("weight", weight);
    }

private:
    engine::AssetRef<engine::GameObject> cellTemplate;
    engine::AssetRef<engine::Sprite> sprite;
    std::vector<int> rewardAmounts;
    int weight = 0;
    bool isRewardCached = false;
    int cachedRewardAmount = 0;
};

}  // namespace Game::BusinessLogic::Descriptions::RouletteDescriptions
