/*
 * Gives the base collection its two in-game currency routes and builds their weapons, passing on
 * the requirement record that GetConfig finds for the given category.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCurrencyCollection.h"

namespace Game::BusinessLogic::Models {

const std::vector<RequirementType>& WeaponCurrencyCollection::RequirementTypes() const {
    static const std::vector<RequirementType> types{RequirementType::Hard, RequirementType::Soft};
    return types;
}

std::shared_ptr<Weapon> WeaponCurrencyCollection::GetNewModel(const Utils::NodeData& node,
                                                              const std::string& categoryId) {
    // An unconfigured weapon is still built, with a null requirement record.
    return std::make_shared<WeaponCurrency>(node, std::make_shared<WeaponCategories>(),
                                            GetConfig(node, categoryId), categoryId);
}

}  // namespace Game::BusinessLogic::Models
