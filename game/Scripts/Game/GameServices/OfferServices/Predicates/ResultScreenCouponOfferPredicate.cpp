/*
 * Decides the free ticket through early exits, so the clock and the subscription matter only when
 * neither the fixed roulette item nor the level count has settled the answer. Check only reads the
 * time of the last showing and does not record a new one.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenCouponOfferPredicate.h"

#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CheckedClock.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/LevelServices/LevelService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"

namespace Game::GameServices::OfferServices::Predicates {

// The entry is copied into the base and moved only afterwards, because bases are initialised
// before members. ticket keeps the derived type, which config loses and the cooldown and priority
// getters need.
ResultScreenCouponOfferPredicate::ResultScreenCouponOfferPredicate(
    std::shared_ptr<TicketConfig> entry, std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
    : OfferPredicateBase(entry, std::move(levelModel)), ticket(std::move(entry)) {}

bool ResultScreenCouponOfferPredicate::Check() {
    const auto configs = GameServicesHub::ConfigsService();
    const auto roulette = configs ? configs->RouletteConfig() : nullptr;
    if (roulette && roulette->IsCouponInLevelReward()) {
        return true;
    }
    // The count of levels gained since launch is memory-only and starts at 0.
    const auto levels = GameServicesHub::LevelService();
    // A missing level service is treated like a launch without a gained level, so the ticket is
    // allowed.
    if (!levels || levels->LevelCountForCoupon() == 0) {
        return true;
    }
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    const auto model =
        context ? context->GetChild<BusinessLogic::Models::RouletteModel>("Roulette") : nullptr;
    // Without the roulette model a default DateTime takes the place of the last showing.
    const engine::DateTime shown = model ? model->LastTimeSinceShownResultRoulette() : engine::DateTime();
    const double elapsed = (BusinessLogic::Models::CheckedClock::Now() - shown).TotalSeconds();
    float cooldown = static_cast<float>(ticket->GetIntervalBetweenShowingResultCoupon());
    const auto subscription = GameServicesHub::SubscriptionService();
    if (subscription && subscription->IsSubscriptionActive()) {
        // The wait is scaled before the comparison: an interval of 100 seconds and a coefficient
        // of 1.5 would make it 150.
        cooldown *= SubscriptionServices::SubscriptionService::CouponCooldownSubscriptionCoeff;
    }
    // The comparison is strict, so a ticket exactly at the end of its cooldown still waits.
    return elapsed > static_cast<double>(cooldown);
}

}  // namespace Game::GameServices::OfferServices::Predicates
