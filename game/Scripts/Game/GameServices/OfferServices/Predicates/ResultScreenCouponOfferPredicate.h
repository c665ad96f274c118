#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/FreeTicketOfferConfig.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The free ticket after a knock-out: always at a level with a fixed roulette item, at the first
// knock-out of a launch, and otherwise once the ticket's cooldown since the last shown ticket has
// passed (longer while subscribed).
class ResultScreenCouponOfferPredicate final : public IResultScreenOfferPredicate, OfferPredicateBase {
public:
    using TicketConfig = BusinessLogic::Descriptions::OfferDescriptions::FreeTicketOfferConfig;

    ResultScreenCouponOfferPredicate(std::shared_ptr<TicketConfig> entry,
                                     std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel);

    int Priority() const override { return ticket->ResultScreenPriority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::CouponOffer;
    }
    bool Check() override;
    bool CheckStart() override { return config->CanShowOnStart(); }

private:
    std::shared_ptr<TicketConfig> ticket;
};

}  // namespace Game::GameServices::OfferServices::Predicates
