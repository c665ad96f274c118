#pragma once

#include <memory>

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The special offer after a knock-out at one of its levels while the coins carry no knock-out multiplier.
class ResultScreenSpecialOfferPredicate final : public IResultScreenOfferPredicate, OfferPredicateBase {
public:
    using OfferPredicateBase::OfferPredicateBase;

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::SpecialOffer;
    }
    bool Check() override;
    bool CheckStart() override { return config->CanShowOnStart(); }
};

}  // namespace Game::GameServices::OfferServices::Predicates
