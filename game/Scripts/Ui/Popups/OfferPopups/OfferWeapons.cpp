/*
 * Finds weapon models in the player's data, either in one named collection or across collections.
 * Both lookups first need the context service and return nullptr without it, so callers test a
 * single result.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"

namespace Ui::Popups::OfferPopups {

using Game::BusinessLogic::Models::Weapon;
using Game::BusinessLogic::Models::WeaponCollection;

std::shared_ptr<Weapon> OfferWeapons::InCollection(const std::string& collection,
                                                   const std::string& weaponId) {
    const auto context = Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
    const auto weapons = context ? context->GetChild<WeaponCollection>("Player", collection) : nullptr;
    std::shared_ptr<Weapon> weapon;
    // A missing context also gives null weapons, so this one test covers no player data, no such
    // collection and no such weapon.
    if (!weapons || !weapons->TryGetChild(weaponId, weapon)) {
        return nullptr;
    }
    return weapon;
}

std::shared_ptr<Weapon> OfferWeapons::Holding(const std::string& weaponId) {
    // Checked here so that GetWeapon is not called before the player's data is available.
    if (!Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>()) {
        return nullptr;
    }
    return WeaponCollection::GetWeapon(weaponId);
}

}  // namespace Ui::Popups::OfferPopups
