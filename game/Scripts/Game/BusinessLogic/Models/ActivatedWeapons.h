#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Base/ModelCollectionBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapon.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeaponCategories.h"

namespace Game::BusinessLogic::Models {

// "Player"/"ActivatedWeapons": one child per configured weapon, whatever its route, made by Initialize.
class ActivatedWeapons final : public Base::ModelCollectionBase<ActivatedWeapon, ActivatedWeaponCategories> {
public:
    using ModelCollectionBase::ModelCollectionBase;

    void Initialize() override;
    bool IsInitialized() const { return initialized; }

    // Activate on the weapon's child; an id without a child is ignored with a warning.
    void Activate(const std::string& weaponId);
    std::vector<std::shared_ptr<ActivatedWeapon>> GetPreActivatedWeaponsByCategory(
        const std::string& categoryId) const;
    std::shared_ptr<ActivatedWeapon> GetNewModel(const Utils::NodeData& node, const std::string& categoryId);
    // Makes nothing: children are only made with a category id.
    std::shared_ptr<ActivatedWeapon> GetNewModel(const Utils::NodeData& node) override;

private:
    bool initialized = false;
};

}  // namespace Game::BusinessLogic::Models
