#pragma once

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MainUiOfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The try-for-free button of the HUD while the weapon switcher offers a locked weapon; the button
// switches its cell on after a watched video, a knock-out switches it off.
class MainUiTryForFreeWeaponRewardedVideoPredicate final : public MainUiOfferPredicateBase {
public:
    using MainUiOfferPredicateBase::MainUiOfferPredicateBase;

    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::TryForFreeWeaponRewardedVideoOffer;
    }
    bool Check() override;
};

}  // namespace Game::GameServices::OfferServices::Predicates
