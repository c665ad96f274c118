/*
 * Builds one model per catalogue weapon and then activates or filters those models by id and
 * category. Initialize has to run first, since the other methods only see children that it has
 * added.
 */
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCatalogue.h"

namespace Game::BusinessLogic::Models {

void ActivatedWeapons::Initialize() {
    initialized = true;
    // Lives until the end of the method, so it also covers the flag reads made by the model
    // constructors in the loop below.
    const Base::ModelReads::Scope scope(nodePath);
    WeaponCatalogue::ForEach([&](const std::string& categoryId, const std::string& weaponId,
                                 const std::shared_ptr<WeaponCatalogue::Requirement>&) {
        // The two-argument GetNewModel is needed here, because the one-argument overload returns
        // null.
        AddChild(GetNewModel(nodeData.GetChildData(weaponId), categoryId));
    });
}

void ActivatedWeapons::Activate(const std::string& weaponId) {
    std::shared_ptr<ActivatedWeapon> weapon;
    // An id outside the catalogue ends here with a warning, so nothing changes and no exception is
    // raised.
    if (!TryGetChild(weaponId, weapon)) {
        engine::Log::Warning("[PlayerContext] ActivatedWeapons: no weapon '" +
                             engine::LogText::Escape(weaponId) + "' to activate; ignored");
        return;
    }
    weapon->Activate();
}

std::vector<std::shared_ptr<ActivatedWeapon>> ActivatedWeapons::GetPreActivatedWeaponsByCategory(
    const std::string& categoryId) const {
    std::vector<std::shared_ptr<ActivatedWeapon>> result;
    for (const auto& [id, weapon] : *this) {
        // WasActivated is not checked, and Activate leaves the pre-activated flag set, so weapons
        // that were already selected are listed too.
        if (weapon->WasPreActivated() && weapon->WeaponCategory() == categoryId) {
            result.push_back(weapon);
        }
    }
    return result;
}

std::shared_ptr<ActivatedWeapon> ActivatedWeapons::GetNewModel(const Utils::NodeData& node,
                                                               const std::string& categoryId) {
    return std::make_shared<ActivatedWeapon>(node, std::make_shared<ActivatedWeaponCategories>(), categoryId);
}

std::shared_ptr<ActivatedWeapon> ActivatedWeapons::GetNewModel(const Utils::NodeData&) {
    return nullptr;
}

}  // namespace Game::BusinessLogic::Models
