/*
 * Offers the start pack by comparing the number of its weapons held with the size of the pack,
 * counted anew on each Check. Unlike the menu card for the same pack, it has no cell and needs an
 * exact level from the list, not a minimum.
 */
#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The start pack after a knock-out at one of its levels while the player lacks one of its weapons.
class ResultScreenStartPackOfferPredicate final : public IResultScreenOfferPredicate, OfferPredicateBase {
public:
    using PackConfig = BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig;

    // The base gets a copy of entry before pack takes it over; Check needs it not to be null.
    ResultScreenStartPackOfferPredicate(std::shared_ptr<PackConfig> entry,
                                        std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : OfferPredicateBase(entry, std::move(levelModel)), pack(std::move(entry)) {}

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::StartPackOffer;
    }
    bool Check() override {
        const auto& weapons = pack->WeaponPackDataList();
        // With 3 weapons in the pack, holding 2 lets the level decide and holding 3 ends the
        // offer; an empty pack gives 0 < 0 and is never offered.
        return TakenCount(weapons) < static_cast<int>(weapons.size()) && AtKoLevel();
    }
    // Neither the held weapons nor the level is tested here.
    bool CheckStart() override { return config->CanShowOnStart(); }

private:
    std::shared_ptr<PackConfig> pack;
};

}  // namespace Game::GameServices::OfferServices::Predicates
