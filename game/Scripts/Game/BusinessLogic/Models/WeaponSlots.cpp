/*
 * Makes a weapon available through the slot roulette's card progress, which is looked up by the
 * weapon's own key.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponSlots.h"

#include "game/Scripts/Game/BusinessLogic/Base/PlayerModels.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"

namespace Game::BusinessLogic::Models {

WeaponSlots::WeaponSlots(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                         std::shared_ptr<RequirementConfig> requirement, std::string category)
    : Weapon(node, std::move(holder), std::move(requirement), std::move(category)) {}

bool WeaponSlots::Check() {
    // The roulette is fetched at check time, and only while the weapon is not taken.
    return isTaken ||
           Base::PlayerModels::Get<SlotsRouletteModel>("SlotsRoulette")->AreAllCardsUnlocked(modelKey);
}

}  // namespace Game::BusinessLogic::Models
