/*
 * Groups the two social routes, subscribing and inviting a friend, under one weapon class, since
 * availability works the same way for both.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponSocialNetCollection.h"

namespace Game::BusinessLogic::Models {

const std::vector<RequirementType>& WeaponSocialNetCollection::RequirementTypes() const {
    static const std::vector<RequirementType> types{RequirementType::FreeByInstagramSubscription,
                                                    RequirementType::FreeByInviteFriend};
    return types;
}

std::shared_ptr<Weapon> WeaponSocialNetCollection::GetNewModel(const Utils::NodeData& node,
                                                               const std::string& categoryId) {
    // GetConfig may return null, and the weapon is then created without a requirement record.
    return std::make_shared<WeaponSocialNet>(node, std::make_shared<WeaponCategories>(),
                                             GetConfig(node, categoryId), categoryId);
}

}  // namespace Game::BusinessLogic::Models
