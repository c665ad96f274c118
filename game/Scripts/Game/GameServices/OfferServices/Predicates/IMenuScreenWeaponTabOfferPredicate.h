#pragma once

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IOfferPredicate.h"

namespace Game::GameServices::OfferServices::Predicates {

// An offer card of the shop menu's weapon tab.
class IMenuScreenWeaponTabOfferPredicate : public IOfferPredicate {};

}  // namespace Game::GameServices::OfferServices::Predicates
