#pragma once

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponTabOfferPredicate.h"

namespace Game::GameServices::OfferServices::Predicates {

// The premium (subscription) card of the weapon tab while no subscription is active. Its priority is
// read from the premium entry on every call.
class MenuScreenPremiumOfferPredicate final : public IMenuScreenWeaponTabOfferPredicate {
public:
    int Priority() const override;
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::PremiumOffer;
    }
    bool Check() override;
};

}  // namespace Game::GameServices::OfferServices::Predicates
