#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"

namespace Ui::Popups::OfferPopups {

// The player's weapon models the free-weapon offers grant; nullptr without player data or when
// no collection holds the weapon.
class OfferWeapons {
public:
    // The weapon in the named collection ("Player"/collection).
    static std::shared_ptr<Game::BusinessLogic::Models::Weapon> InCollection(const std::string& collection,
                                                                             const std::string& weaponId);
    // The weapon in the first collection holding it.
    static std::shared_ptr<Game::BusinessLogic::Models::Weapon> Holding(const std::string& weaponId);
};

}  // namespace Ui::Popups::OfferPopups
