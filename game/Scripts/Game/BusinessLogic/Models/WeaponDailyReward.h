#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/DailyRewardOfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"

namespace Game::BusinessLogic::Models {

// A weapon given by the daily gift: available once the claimed days pass its cost.
class WeaponDailyReward final : public Weapon {
public:
    WeaponDailyReward(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                      std::shared_ptr<RequirementConfig> requirement, std::string category);

    const std::shared_ptr<DailyRewardOfferModel>& DailyRewardOffer() const { return dailyRewardOfferModel; }

    bool Check() override;

private:
    std::shared_ptr<DailyRewardOfferModel> dailyRewardOfferModel;
};

}  // namespace Game::BusinessLogic::Models
