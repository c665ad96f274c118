#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The free weapon for visiting the promo link, after a knock-out at one of its levels, while a link
// is active and one weapon of its list is not yet held in the watch-ad collection.
class ResultScreenGetFreeWeaponInstagramPredicate final : public IResultScreenOfferPredicate,
                                                          OfferPredicateBase {
public:
    using PackConfig = BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig;

    ResultScreenGetFreeWeaponInstagramPredicate(
        OfferService& service, std::shared_ptr<PackConfig> entry,
        std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : OfferPredicateBase(entry, std::move(levelModel)), offers(service), pack(std::move(entry)) {}

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::GetFreeWeaponInstagramOffer;
    }
    bool Check() override;
    bool CheckStart() override { return config->CanShowOnStart(); }

private:
    OfferService& offers;
    std::shared_ptr<PackConfig> pack;
};

}  // namespace Game::GameServices::OfferServices::Predicates
