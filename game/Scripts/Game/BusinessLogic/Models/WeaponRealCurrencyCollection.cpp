/*
 * Maps the try-now and premium routes to one weapon class, whose Check later tells the two apart
 * by requirement type.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponRealCurrencyCollection.h"

namespace Game::BusinessLogic::Models {

const std::vector<RequirementType>& WeaponRealCurrencyCollection::RequirementTypes() const {
    static const std::vector<RequirementType> types{RequirementType::TryNow, RequirementType::Premium};
    return types;
}

std::shared_ptr<Weapon> WeaponRealCurrencyCollection::GetNewModel(const Utils::NodeData& node,
                                                                  const std::string& categoryId) {
    // The category goes both into the config lookup and into the weapon, so the two agree.
    return std::make_shared<WeaponRealCurrency>(node, std::make_shared<WeaponCategories>(),
                                                GetConfig(node, categoryId), categoryId);
}

}  // namespace Game::BusinessLogic::Models
