#pragma once

#include <memory>

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponTabOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The special offer as a card of the weapon tab: its cell alternates between shown and cooling down;
// it shows while the cell is on and the coins carry no knock-out multiplier. The service lists it
// nowhere, so the weapon tab offers only the premium card.
class MenuScreenSpecialOfferPredicate final : public IMenuScreenWeaponTabOfferPredicate, OfferPredicateBase {
public:
    MenuScreenSpecialOfferPredicate(OfferService& service, std::shared_ptr<Config> entry,
                                    std::shared_ptr<BusinessLogic::Models::OfferModel> cell,
                                    std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : OfferPredicateBase(std::move(entry), std::move(levelModel)),
          offers(service),
          specialCell(std::move(cell)) {}

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::SpecialOffer;
    }
    bool Check() override;

private:
    OfferService& offers;
    std::shared_ptr<BusinessLogic::Models::OfferModel> specialCell;
};

}  // namespace Game::GameServices::OfferServices::Predicates
