#pragma once

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MainUiOfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The slot-machine button of the HUD; nothing switches its cell on, so it is back after every
// knock-out once the character stands again.
class MainUiSlotsRouletteOfferPredicate final : public MainUiOfferPredicateBase {
public:
    using MainUiOfferPredicateBase::MainUiOfferPredicateBase;

    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::SlotsRouletteOffer;
    }
};

}  // namespace Game::GameServices::OfferServices::Predicates
