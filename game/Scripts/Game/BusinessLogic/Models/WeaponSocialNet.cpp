/*
 * Keeps a social weapon locked until its taken flag is set.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponSocialNet.h"

namespace Game::BusinessLogic::Models {

WeaponSocialNet::WeaponSocialNet(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                                 std::shared_ptr<RequirementConfig> requirement, std::string category)
    : Weapon(node, std::move(holder), std::move(requirement), std::move(category)) {}

bool WeaponSocialNet::Check() {
    // No cost or counter is consulted, so progress alone cannot open it.
    return isTaken;
}

}  // namespace Game::BusinessLogic::Models
