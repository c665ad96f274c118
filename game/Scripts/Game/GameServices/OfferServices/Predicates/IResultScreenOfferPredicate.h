#pragma once

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IOfferPredicate.h"

namespace Game::GameServices::OfferServices::Predicates {

// An offer of the knock-out result popup; CheckStart says whether it may also be the start-up offer.
class IResultScreenOfferPredicate : public IOfferPredicate {
public:
    virtual bool CheckStart() = 0;
};

}  // namespace Game::GameServices::OfferServices::Predicates
