#pragma once

#include <memory>

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponCategoriesTabOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The blood card of the menu: its cell alternates between shown and cooling down whatever the
// level; it shows while the cell is on, from its level on and while the blood is not bought.
class MenuScreenBloodOfferPredicate final : public IMenuScreenWeaponCategoriesTabOfferPredicate,
                                            OfferPredicateBase {
public:
    MenuScreenBloodOfferPredicate(OfferService& service, std::shared_ptr<Config> entry,
                                  std::shared_ptr<BusinessLogic::Models::OfferModel> cell,
                                  std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : OfferPredicateBase(std::move(entry), std::move(levelModel)),
          offers(service),
          bloodCell(std::move(cell)) {}

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::BloodOffer;
    }
    bool Check() override;

private:
    OfferService& offers;
    std::shared_ptr<BusinessLogic::Models::OfferModel> bloodCell;
};

}  // namespace Game::GameServices::OfferServices::Predicates
