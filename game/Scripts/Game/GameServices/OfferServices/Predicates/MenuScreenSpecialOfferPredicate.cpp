/*
 * Moves the menu card's cell to its next phase when due, then answers whether the card may show.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenSpecialOfferPredicate.h"

#include "game/Scripts/Game/GameServices/EconomicServices/IEconomicsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::GameServices::OfferServices::Predicates {

bool MenuScreenSpecialOfferPredicate::Check() {
    // The flip comes first, so the test below already reads the new phase.
    ToggleWhenPhaseEnded(offers, OfferType(), *specialCell);
    const auto economics = GameServicesHub::EconomicsService();
    return specialCell->CellActivated && economics && !economics->HasKoMultiplicator();
}

}  // namespace Game::GameServices::OfferServices::Predicates
