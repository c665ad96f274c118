/*
 * Compares the held weapons with the sizes of two packs to decide when the second pack is due.
 * Both counts are made anew on each Check through the base's TakenCount. Levels and priority come
 * from the master pack's entry alone; the start pack serves only as a condition.
 */
#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The master pack after a knock-out at one of its levels, once the player holds every weapon of
// the start pack and still lacks one of the master pack's.
class ResultScreenMasterPackOfferPredicate final : public IResultScreenOfferPredicate, OfferPredicateBase {
public:
    using PackConfig = BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig;

    // master is copied into the base before it is moved into masterPack. Check dereferences both
    // packs untested, so neither may be null.
    ResultScreenMasterPackOfferPredicate(std::shared_ptr<PackConfig> master,
                                         std::shared_ptr<PackConfig> start,
                                         std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : OfferPredicateBase(master, std::move(levelModel)),
          masterPack(std::move(master)),
          startPack(std::move(start)) {}

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::MasterPackOffer;
    }
    bool Check() override {
        const auto& start = startPack->WeaponPackDataList();
        const auto& master = masterPack->WeaponPackDataList();
        // With packs of 3 and 4 weapons, holding 3 and 2 gives 3 >= 3 and 2 < 4, so the level
        // decides; holding 2 of the start pack fails at once. An empty start pack passes as
        // complete, and an empty master pack is never offered.
        return TakenCount(start) >= static_cast<int>(start.size()) &&
               TakenCount(master) < static_cast<int>(master.size()) && AtKoLevel();
    }
    bool CheckStart() override { return config->CanShowOnStart(); }

private:
    std::shared_ptr<PackConfig> masterPack;
    std::shared_ptr<PackConfig> startPack;
};

}  // namespace Game::GameServices::OfferServices::Predicates
