#include "game/Scripts/Ui/Popups/OfferPopups/PromoUnitSource.h"

#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"

namespace Ui::Popups::OfferPopups {

namespace {
std::shared_ptr<PromoUnitSource>& Slot() {
    static std::shared_ptr<PromoUnitSource> source = std::make_shared<PromoUnitSource>();
    return source;
}
}  // namespace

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
    return *Slot();
}

void PromoUnitSource::Replace(std::shared_ptr<PromoUnitSource> source) {
    Slot() = source ? std::move(source) : std::make_shared<PromoUnitSource>();
}

}  // namespace Ui::Popups::OfferPopups
