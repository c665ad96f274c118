/*
 * Holds at the configured knock-out levels without a coin multiplier; unlike the menu card, it has
 * no cell to toggle.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenSpecialOfferPredicate.h"

#include "game/Scripts/Game/GameServices/EconomicServices/IEconomicsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::GameServices::OfferServices::Predicates {

bool ResultScreenSpecialOfferPredicate::Check() {
    const auto economics = GameServicesHub::EconomicsService();
    // Without the economics service the offer is withheld.
    return economics && !economics->HasKoMultiplicator() && AtKoLevel();
}

}  // namespace Game::GameServices::OfferServices::Predicates
