#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"

namespace Game::BusinessLogic::Models {

// A weapon bought with real money (try-now or premium); a premium weapon is
// available while a subscription is active.
class WeaponRealCurrency final : public Weapon {
public:
    WeaponRealCurrency(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                       std::shared_ptr<RequirementConfig> requirement, std::string category);

    std::string PurchaseId() const {
        return requirementConfig ? requirementConfig->PurchaseId() : std::string();
    }
    bool CheckSubscription() const;
    bool Check() override;
};

}  // namespace Game::BusinessLogic::Models
