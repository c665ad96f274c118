/*
 * Builds the weapons of the fragment route and forwards won fragments to the one with the given
 * id.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragmentCollection.h"

namespace Game::BusinessLogic::Models {

const std::vector<RequirementType>& WeaponFragmentCollection::RequirementTypes() const {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<RequirementType> types{RequirementType::Fragment};
    return types;
}

std::shared_ptr<Weapon> WeaponFragmentCollection::GetNewModel(const Utils::NodeData& node,
                                                              const std::string& categoryId) {
    return std::make_shared<WeaponFragment>(node, std::make_shared<WeaponCategories>(),
                                            GetConfig(node, categoryId), categoryId);
}

void WeaponFragmentCollection::AccumulateFragments(const std::string& weaponId, int count) {
    // An id the collection does not hold throws, and no count changes.
    RequireWeapon<WeaponFragment>(weaponId)->AccumulateFragments(count);
}

}  // namespace Game::BusinessLogic::Models
