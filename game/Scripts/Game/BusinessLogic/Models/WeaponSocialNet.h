#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"

namespace Game::BusinessLogic::Models {

// A weapon given for a social action.
class WeaponSocialNet final : public Weapon {
public:
    WeaponSocialNet(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                    std::shared_ptr<RequirementConfig> requirement, std::string category);

    bool Check() override;
};

}  // namespace Game::BusinessLogic::Models
