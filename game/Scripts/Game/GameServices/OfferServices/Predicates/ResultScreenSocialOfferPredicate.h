#pragma once

#include <memory>

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The social-page offer after a knock-out at one of its levels, while a promo link is active for
// the periodical placement and the player has not followed the page.
class ResultScreenSocialOfferPredicate final : public IResultScreenOfferPredicate, OfferPredicateBase {
public:
    ResultScreenSocialOfferPredicate(OfferService& service, std::shared_ptr<Config> entry,
                                     std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : OfferPredicateBase(std::move(entry), std::move(levelModel)), offers(service) {}

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::SocialSubscriptionOffer;
    }
    bool Check() override;
    bool CheckStart() override { return config->CanShowOnStart(); }

private:
    OfferService& offers;
};

}  // namespace Game::GameServices::OfferServices::Predicates
