#pragma once

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IOfferPredicate.h"

namespace Game::GameServices::OfferServices::Predicates {

// An offer button of the in-game HUD.
class IMainUiOfferPredicate : public IOfferPredicate {};

}  // namespace Game::GameServices::OfferServices::Predicates
