/*
 * Adapts the promo fetcher to the two things a popup needs: reading a placement's link and
 * reporting the player's answer. Both calls ask for the priority promo, so link and report concern
 * the same kind of unit.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/PromoUnitSource.h"

#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/RegisteredOrShipped.h"

namespace Ui::Popups::OfferPopups {

using Modules::PromoFetch::ZkPromo;
using Modules::PromoFetch::ZkPromoFetchManager;
using Modules::PromoFetch::ZkPromoVisitType;

std::string PromoUnitSource::ActiveUnitLink(const std::string& placement) {
    return ZkPromoFetchManager::PromoFetcherActiveUnit(placement, ZkPromo::PriorityPromo).promoURL;
}

void PromoUnitSource::VisitActiveUnit(VisitType visitType, const std::string& placement) {
    ZkPromoFetchManager::VisitActiveUnit(
        visitType == VisitType::Opened ? ZkPromoVisitType::Opened : ZkPromoVisitType::Skipped, placement,
        ZkPromo::PriorityPromo);
}

PromoUnitSource& PromoUnitSource::Current() {
    return Game::GameServices::RegisteredOrShipped<PromoUnitSource>();
}

}  // namespace Ui::Popups::OfferPopups
