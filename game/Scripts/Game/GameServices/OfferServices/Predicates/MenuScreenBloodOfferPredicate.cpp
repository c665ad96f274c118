/*
 * Lets the cell's phase move on before reading the cell, so the answer already reflects a toggle
 * made in this call.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenBloodOfferPredicate.h"

namespace Game::GameServices::OfferServices::Predicates {

bool MenuScreenBloodOfferPredicate::Check() {
    ToggleWhenPhaseEnded(offers, OfferType(), *bloodCell);
    return bloodCell->CellActivated && !IsBloodBought() && ReachedRequiredLevel();
}

}  // namespace Game::GameServices::OfferServices::Predicates
