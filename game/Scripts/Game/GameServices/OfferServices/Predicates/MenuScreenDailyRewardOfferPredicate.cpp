/*
 * Switches the reward cell on when its cooldown has run out and answers with the state of the
 * cell.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenDailyRewardOfferPredicate.h"

#include <utility>

#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"

namespace Game::GameServices::OfferServices::Predicates {

MenuScreenDailyRewardOfferPredicate::MenuScreenDailyRewardOfferPredicate(
    OfferService& service, std::shared_ptr<Config> entry,
    std::shared_ptr<BusinessLogic::Models::OfferModel> cell,
    std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
    : OfferPredicateBase(std::move(entry), std::move(levelModel)),
      offers(service),
      rewardCell(std::move(cell)) {}

bool MenuScreenDailyRewardOfferPredicate::Check() {
    // Leaving here keeps the cell untouched below the required level, so it is not switched on
    // early.
    if (!ReachedRequiredLevel()) {
        return false;
    }
    engine::TimeSpan interval;
    // The cooldown is measured only while the cell is off, hence the false; the time left is
    // filled in but not used here.
    if (!rewardCell->CellActivated &&
        offers.CheckEndOfferInterval(BusinessLogic::Models::OfferType::DailyRewardOffer, false, interval,
                                     1.0f)) {
        rewardCell->ActivateCell(true);
    }
    return rewardCell->CellActivated;
}

}  // namespace Game::GameServices::OfferServices::Predicates
