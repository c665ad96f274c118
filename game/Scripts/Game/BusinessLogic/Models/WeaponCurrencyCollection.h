/*
 * Declares the collection for weapons paid with in-game currency, which fills in the two hooks the
 * base class leaves pure.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCurrency.h"

namespace Game::BusinessLogic::Models {

// The weapons of the routes Hard, Soft ("Player"/"CurrencyWeapons").
class WeaponCurrencyCollection final : public WeaponCollection {
public:
    using WeaponCollection::GetNewModel;
    using WeaponCollection::WeaponCollection;

    const std::vector<RequirementType>& RequirementTypes() const override;
    // Would hide the one-argument GetNewModel without the using-declaration above.
    std::shared_ptr<Weapon> GetNewModel(const Utils::NodeData& node, const std::string& categoryId) override;
};

}  // namespace Game::BusinessLogic::Models
