/*
 * Offers the premium card unless a subscription is known to be active, and ranks it by its
 * configured priority. Services are looked up on each call, so one that appears later is picked
 * up.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenPremiumOfferPredicate.h"

#include <limits>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"

namespace Game::GameServices::OfferServices::Predicates {

int MenuScreenPremiumOfferPredicate::Priority() const {
    const auto configs = GameServicesHub::ConfigsService();
    const auto container = configs ? configs->OffersConfigsContainer() : nullptr;
    const auto* entry = container ? container->OfferConfigs().Dictionary().Find(OfferType()) : nullptr;
    // A missing service, container or entry gives the largest int, the last rank, since lower
    // wins.
    return entry && *entry ? (*entry)->Priority() : std::numeric_limits<int>::max();
}

bool MenuScreenPremiumOfferPredicate::Check() {
    const auto subscription = GameServicesHub::SubscriptionService();
    // Without the subscription service the card shows.
    return !subscription || !subscription->IsSubscriptionActive();
}

}  // namespace Game::GameServices::OfferServices::Predicates
