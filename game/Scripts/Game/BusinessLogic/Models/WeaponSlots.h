#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"

namespace Game::BusinessLogic::Models {

// A weapon of the slot machine: available once all its cards are unlocked.
class WeaponSlots final : public Weapon {
public:
    WeaponSlots(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                std::shared_ptr<RequirementConfig> requirement, std::string category);

    bool Check() override;
};

}  // namespace Game::BusinessLogic::Models
