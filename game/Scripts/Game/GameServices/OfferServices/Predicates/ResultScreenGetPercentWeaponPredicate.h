#pragma once

#include <memory>

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The percent weapon from its level on, while the player has a weapon in progress.
class ResultScreenGetPercentWeaponPredicate final : public IResultScreenOfferPredicate, OfferPredicateBase {
public:
    using OfferPredicateBase::OfferPredicateBase;

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::GetPercentWeaponOffer;
    }
    bool Check() override;
    bool CheckStart() override { return config->CanShowOnStart(); }
};

}  // namespace Game::GameServices::OfferServices::Predicates
