#pragma once

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The rate-us popup after a knock-out at one of its levels; never the start-up offer.
class ResultScreenRateUsOfferPredicate final : public IResultScreenOfferPredicate, OfferPredicateBase {
public:
    using OfferPredicateBase::OfferPredicateBase;

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::RateUsOffer;
    }
    bool Check() override { return AtKoLevel(); }
    bool CheckStart() override { return false; }
};

}  // namespace Game::GameServices::OfferServices::Predicates
