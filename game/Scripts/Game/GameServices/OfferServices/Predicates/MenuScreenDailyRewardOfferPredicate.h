#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponCategoriesTabOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices {
class OfferService;
}

namespace Game::GameServices::OfferServices::Predicates {

// The daily gift card: from its level on, the cell is switched on once its cooldown has run out; only
// claiming the gift switches it off.
class MenuScreenDailyRewardOfferPredicate final : public IMenuScreenWeaponCategoriesTabOfferPredicate,
                                                  OfferPredicateBase {
public:
    MenuScreenDailyRewardOfferPredicate(OfferService& service, std::shared_ptr<Config> entry,
                                        std::shared_ptr<BusinessLogic::Models::OfferModel> cell,
                                        std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel);

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::DailyRewardOffer;
    }
    bool Check() override;

private:
    OfferService& offers;
    std::shared_ptr<BusinessLogic::Models::OfferModel> rewardCell;
};

}  // namespace Game::GameServices::OfferServices::Predicates
