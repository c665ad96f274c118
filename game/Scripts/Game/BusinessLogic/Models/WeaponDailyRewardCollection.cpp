/*
 * Ties the daily reward route to its weapon class: the base collection reads the route here and
 * calls the factory for each model.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponDailyRewardCollection.h"

namespace Game::BusinessLogic::Models {

const std::vector<RequirementType>& WeaponDailyRewardCollection::RequirementTypes() const {
    static const std::vector<RequirementType> types{RequirementType::DailyReward};
    return types;
}

std::shared_ptr<Weapon> WeaponDailyRewardCollection::GetNewModel(const Utils::NodeData& node,
                                                                 const std::string& categoryId) {
    // The record may be null when the category does not configure this weapon.
    return std::make_shared<WeaponDailyReward>(node, std::make_shared<WeaponCategories>(),
                                               GetConfig(node, categoryId), categoryId);
}

}  // namespace Game::BusinessLogic::Models
