/*
 * Opens a weapon by progress in the daily reward offer. The constructor keeps a pointer to that
 * offer, and Check compares its day index on each call.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponDailyReward.h"

#include "game/Scripts/Game/BusinessLogic/Base/PlayerModels.h"
#include "game/Scripts/Game/BusinessLogic/Models/DailyRewardOfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"

namespace Game::BusinessLogic::Models {

// The "Offers" model is dereferenced here, so it must exist before such weapons are built.
WeaponDailyReward::WeaponDailyReward(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                                     std::shared_ptr<RequirementConfig> requirement, std::string category)
    : Weapon(node, std::move(holder), std::move(requirement), std::move(category)),
      dailyRewardOfferModel(
          Base::PlayerModels::Get<OfferCollection>("Offers")->GetChild<DailyRewardOfferModel>(
              "DailyRewardOffer")) {}

bool WeaponDailyReward::Check() {
    // Strictly less: cost 3 opens at index 4, not at 3.
    return isTaken || (dailyRewardOfferModel && Cost() < dailyRewardOfferModel->RewardDayIndex());
}

}  // namespace Game::BusinessLogic::Models
