#include "game/Scripts/Ui/Popups/OfferPopups/PromoUnitSource.h"

#include "engine/base/Log.h"

namespace Ui::Popups::OfferPopups {

namespace {
std::shared_ptr<PromoUnitSource>& Slot() {
    static std::shared_ptr<PromoUnitSource> source = std::make_shared<PromoUnitSource>();
    return source;
}
}  // namespace

std::string PromoUnitSource::ActiveUnitLink(const std::string& placement) {
    engine::Log::Warning("[PromoUnitSource] no promo unit for " + placement);
    return {};
}

void PromoUnitSource::VisitActiveUnit(VisitType visitType, const std::string& placement) {
    engine::Log::Info(std::string("[PromoUnitSource] visit ") +
                      (visitType == VisitType::Opened ? "Opened" : "Skipped") + " of " + placement +
                      " not reported: no promo fetcher");
}

PromoUnitSource& PromoUnitSource::Current() {
    return *Slot();
}

void PromoUnitSource::Replace(std::shared_ptr<PromoUnitSource> source) {
    Slot() = source ? std::move(source) : std::make_shared<PromoUnitSource>();
}

}  // namespace Ui::Popups::OfferPopups
