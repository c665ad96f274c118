/*
 * Supplies the slot machine route and the factory for its weapons to the base collection.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponSlotsCollection.h"

namespace Game::BusinessLogic::Models {

const std::vector<RequirementType>& WeaponSlotsCollection::RequirementTypes() const {
    static const std::vector<RequirementType> types{RequirementType::Slots};
    return types;
}

std::shared_ptr<Weapon> WeaponSlotsCollection::GetNewModel(const Utils::NodeData& node,
                                                           const std::string& categoryId) {
    // Each weapon gets its own fresh WeaponCategories holder rather than sharing one between
    // models.
    return std::make_shared<WeaponSlots>(node, std::make_shared<WeaponCategories>(),
                                         GetConfig(node, categoryId), categoryId);
}

}  // namespace Game::BusinessLogic::Models
