/*
 * Gives the weapon tabs their offers and counts buy attempts by passing each call on to the game's
 * services. The services are asked for anew on each call and none is held here. A missing one is
 * no error: the offer becomes None, and the buy attempt goes uncounted.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/TabServices.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/AnalyticsServices/AnalyticsEventService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/RegisteredOrShipped.h"

namespace Ui::Screens::Menu::Tabs {

using Game::GameServices::GameServicesHub;

TabServices::OfferType TabServices::WeaponCategoriesTabOffer() {
    const auto offers = GameServicesHub::OfferService();
    return offers ? offers->GetMenuScreenWeaponCategoriesTabOffer() : OfferType::None;
}

TabServices::OfferType TabServices::WeaponsTabOffer() {
    const auto offers = GameServicesHub::OfferService();
    return offers ? offers->GetMenuScreenWeaponTabOffer() : OfferType::None;
}

void TabServices::CountBuyAttempt() {
    if (const auto analytics = Modules::General::Services::GetService<
            Game::GameServices::AnalyticsServices::AnalyticsEventService>()) {
        analytics->SendEventBuyElement();
    }
}

TabServices& TabServices::Current() {
    // Tabs should reach the services through this and not construct the class, or a registered
    // replacement would be passed over.
    return Game::GameServices::RegisteredOrShipped<TabServices>();
}

}  // namespace Ui::Screens::Menu::Tabs
