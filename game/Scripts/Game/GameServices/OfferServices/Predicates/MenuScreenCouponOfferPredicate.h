/*
 * Shows the coupon card from the state of a cell that it only reads.
 * MenuScreenBlockedCouponOfferPredicate switches on the coupon cell it was given; if both hold the
 * same cell, their order of registration decides whether that change is seen here in the same pass
 * or the next.
 */
#pragma once

#include <memory>
#include <utility>

#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponCategoriesTabOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The free ticket card of the menu while the coupon cell is on.
class MenuScreenCouponOfferPredicate final : public IMenuScreenWeaponCategoriesTabOfferPredicate,
                                             OfferPredicateBase {
public:
    MenuScreenCouponOfferPredicate(std::shared_ptr<Config> entry,
                                   std::shared_ptr<BusinessLogic::Models::OfferModel> coupon,
                                   std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : OfferPredicateBase(std::move(entry), std::move(levelModel)), couponCell(std::move(coupon)) {}

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::CouponOffer;
    }
    // A cell that is on below the required level stays on, and the card appears once the level is
    // reached.
    bool Check() override { return couponCell->CellActivated && ReachedRequiredLevel(); }

private:
    // Shared, so a switch made by another holder is seen at the next Check; Check reads it without
    // a null test.
    std::shared_ptr<BusinessLogic::Models::OfferModel> couponCell;
};

}  // namespace Game::GameServices::OfferServices::Predicates
