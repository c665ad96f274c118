#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"

namespace Ui::Screens::Menu::Tabs {

// What the weapon tabs reach of the game: the offer each tab shows (the offer service's; none
// without it) and the analytics count of a buy attempt (the analytics event service's buy event).
// A test registers a stand-in derived from this class under TabServices to set the offers and count
// the attempts itself.
class TabServices {
public:
    using OfferType = Game::BusinessLogic::Models::OfferType;

    virtual ~TabServices() = default;

    virtual OfferType WeaponCategoriesTabOffer();
    virtual OfferType WeaponsTabOffer();
    virtual void CountBuyAttempt();

    // The registered tab services (a test's), else the shipped ones.
    static TabServices& Current();
};

}  // namespace Ui::Screens::Menu::Tabs
