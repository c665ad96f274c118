#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponCategoriesTabOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices {
class OfferService;
}

namespace Game::GameServices::OfferServices::Predicates {

// The used ticket of the menu: while the blocked cell is on it shows; when its showing time has run
// out it hands back to the coupon cell. A save whose blocked cell was never on gets the coupon on.
class MenuScreenBlockedCouponOfferPredicate final : public IMenuScreenWeaponCategoriesTabOfferPredicate,
                                                    OfferPredicateBase {
public:
    MenuScreenBlockedCouponOfferPredicate(OfferService& service, std::shared_ptr<Config> entry,
                                          std::shared_ptr<BusinessLogic::Models::OfferModel> blocked,
                                          std::shared_ptr<BusinessLogic::Models::OfferModel> coupon,
                                          std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel);

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::BlockedCouponOffer;
    }
    bool Check() override;

private:
    OfferService& offers;
    std::shared_ptr<BusinessLogic::Models::OfferModel> blockedCell;
    std::shared_ptr<BusinessLogic::Models::OfferModel> couponCell;
};

}  // namespace Game::GameServices::OfferServices::Predicates
