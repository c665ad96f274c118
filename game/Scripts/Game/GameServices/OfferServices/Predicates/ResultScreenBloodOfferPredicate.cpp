/*
 * Holds at the configured knock-out levels until the blood is bought; without player data it
 * counts as not bought.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenBloodOfferPredicate.h"

namespace Game::GameServices::OfferServices::Predicates {

bool ResultScreenBloodOfferPredicate::Check() {
    return !IsBloodBought() && AtKoLevel();
}

}  // namespace Game::GameServices::OfferServices::Predicates
