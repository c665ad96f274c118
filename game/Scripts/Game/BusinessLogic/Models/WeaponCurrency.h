#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"

namespace Game::GameServices::CurrencyServices {
class ICurrencyService;
}

namespace Game::BusinessLogic::Models {

// A weapon bought with coins ("Soft") or gems ("Hard").
class WeaponCurrency final : public Weapon {
public:
    WeaponCurrency(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                   std::shared_ptr<RequirementConfig> requirement, std::string category);

    // Spends the cost when the player has it (without pre-activating the weapon); false and no
    // change otherwise.
    bool TryTake() override;

private:
    std::shared_ptr<GameServices::CurrencyServices::ICurrencyService> currencyService;
};

}  // namespace Game::BusinessLogic::Models
