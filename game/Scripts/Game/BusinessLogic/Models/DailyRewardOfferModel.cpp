/*
 * Extends the loading and saving of a plain offer cell with one counter. The inherited Write opens
 * and closes the object and calls WriteMembers in between, so Write itself needs no override here.
 */
#include "game/Scripts/Game/BusinessLogic/Models/DailyRewardOfferModel.h"

namespace Game::BusinessLogic::Models {

DailyRewardOfferModel::DailyRewardOfferModel(const Utils::NodeData& node,
                                             std::shared_ptr<OfferCategories> holder)
    : OfferModel(node, std::move(holder)), rewardDayIndex(Read<int>(RewardDayIndexKey)) {}

void DailyRewardOfferModel::IncreaseRewardDayCount() {
    ++rewardDayIndex;
    Call(categories->offerMessage);
}

engine::Json DailyRewardOfferModel::Serialize() {
    // Starts from the base object, so the counter joins the four members of every offer cell.
    engine::Json result = OfferModel::Serialize();
    result[RewardDayIndexKey] = rewardDayIndex;
    return result;
}

void DailyRewardOfferModel::WriteMembers(Utils::PlayerJsonWriter& writer) {
    OfferModel::WriteMembers(writer);
    writer.Member(RewardDayIndexKey, rewardDayIndex);
}

}  // namespace Game::BusinessLogic::Models
