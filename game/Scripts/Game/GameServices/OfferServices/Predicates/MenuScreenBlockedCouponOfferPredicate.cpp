/*
 * Hands over from the blocked cell to the coupon cell when Check finds the blocked phase over, and
 * otherwise answers whether the blocked card shows.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenBlockedCouponOfferPredicate.h"

#include <utility>

#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"

namespace Game::GameServices::OfferServices::Predicates {

MenuScreenBlockedCouponOfferPredicate::MenuScreenBlockedCouponOfferPredicate(
    OfferService& service, std::shared_ptr<Config> entry,
    std::shared_ptr<BusinessLogic::Models::OfferModel> blocked,
    std::shared_ptr<BusinessLogic::Models::OfferModel> coupon,
    std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
    : OfferPredicateBase(std::move(entry), std::move(levelModel)),
      offers(service),
      blockedCell(std::move(blocked)),
      couponCell(std::move(coupon)) {}

bool MenuScreenBlockedCouponOfferPredicate::Check() {
    engine::TimeSpan interval;
    // The phase is measured only while the cell is on; the coefficient 1 keeps its configured
    // length.
    if (blockedCell->CellActivated &&
        offers.CheckEndOfferInterval(BusinessLogic::Models::OfferType::BlockedCouponOffer, true, interval,
                                     1.0f)) {
        blockedCell->ActivateCell(false);
        couponCell->ActivateCell(true);
        return false;
    }
    if (blockedCell->CellActivatedTimes == 0) {
        couponCell->ActivateCell(true);
    }
    // The level is tested last, so the cell changes above happen even for a player below the
    // required level.
    return ReachedRequiredLevel() && blockedCell->CellActivated;
}

}  // namespace Game::GameServices::OfferServices::Predicates
