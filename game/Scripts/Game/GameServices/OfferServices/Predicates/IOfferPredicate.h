#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"

namespace Game::GameServices::OfferServices::Predicates {

// One offer a place may show: its type, its priority (lower wins) and whether it may show now.
// Check may switch offer cells as a side effect.
class IOfferPredicate {
public:
    virtual ~IOfferPredicate() = default;

    virtual int Priority() const = 0;
    virtual BusinessLogic::Models::OfferType OfferType() const = 0;
    virtual bool Check() = 0;
};

}  // namespace Game::GameServices::OfferServices::Predicates
