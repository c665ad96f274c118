/*
 * Adds a claim counter to an offer cell and hooks it into both ways of saving. The counter is
 * independent of ActivateCell, which leaves it alone.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"

namespace Game::BusinessLogic::Models {

// The daily-reward cell: adds the number of daily rewards claimed so far.
class DailyRewardOfferModel final : public OfferModel {
public:
    static constexpr const char* RewardDayIndexKey = "RewardDayIndex";

    explicit DailyRewardOfferModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<OfferCategories> holder = std::make_shared<OfferCategories>());

    int RewardDayIndex() const { return rewardDayIndex; }
    void RewardDayIndex(int value) { rewardDayIndex = value; }

    // Adds one and publishes offerMessage; the RewardDayIndex overload that takes a value
    // publishes nothing.
    void IncreaseRewardDayCount();
    engine::Json Serialize() override;

protected:
    void WriteMembers(Utils::PlayerJsonWriter& writer) override;

private:
    int rewardDayIndex = 0;
};

}  // namespace Game::BusinessLogic::Models
