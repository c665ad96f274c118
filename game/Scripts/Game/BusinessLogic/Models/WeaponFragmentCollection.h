/*
 * Declares the fragment route's collection, the entry point for adding fragments by weapon id.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragment.h"

namespace Game::BusinessLogic::Models {

// The weapons of the routes Fragment ("Player"/"FragmentWeapons").
class WeaponFragmentCollection final : public WeaponCollection {
public:
    using WeaponCollection::GetNewModel;
    using WeaponCollection::WeaponCollection;

    const std::vector<RequirementType>& RequirementTypes() const override;
    // The using-declaration above keeps the base's one-argument overload callable beside this one.
    std::shared_ptr<Weapon> GetNewModel(const Utils::NodeData& node, const std::string& categoryId) override;
    // The count is added as given, with no range check.
    void AccumulateFragments(const std::string& weaponId, int count);
};

}  // namespace Game::BusinessLogic::Models
