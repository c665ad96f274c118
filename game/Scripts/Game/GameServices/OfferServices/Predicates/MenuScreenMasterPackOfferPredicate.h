/*
 * Decides on the master-pack card from one cell and two weapon packs. Check first lets the cell
 * change phase, then compares how many weapons of each pack are taken with the size of that pack.
 * The start pack must be complete and the master pack must not be.
 */
#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponCategoriesTabOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The master-pack card of the menu: its cell alternates between shown and cooling down; it shows
// while the cell is on, from its level on, once every start-pack weapon is bought and while one
// master-pack weapon is not.
class MenuScreenMasterPackOfferPredicate final : public IMenuScreenWeaponCategoriesTabOfferPredicate,
                                                 OfferPredicateBase {
public:
    using PackConfig = BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig;

    // The base class is initialised before the members, so it gets a copy of master and only
    // masterPack moves from it; moving it into the base would leave masterPack null.
    MenuScreenMasterPackOfferPredicate(OfferService& service, std::shared_ptr<PackConfig> master,
                                       std::shared_ptr<PackConfig> start,
                                       std::shared_ptr<BusinessLogic::Models::OfferModel> cell,
                                       std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : OfferPredicateBase(master, std::move(levelModel)),
          offers(service),
          masterPack(std::move(master)),
          startPack(std::move(start)),
          packCell(std::move(cell)) {}

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::MasterPackOffer;
    }
    bool Check() override {
        // Runs before the other conditions, so the phases go on alternating while the level or the
        // packs keep the card hidden.
        ToggleWhenPhaseEnded(offers, OfferType(), *packCell);
        const auto& start = startPack->WeaponPackDataList();
        const auto& master = masterPack->WeaponPackDataList();
        // With three start weapons and two master weapons, counts of 3 and 1 show the card, while
        // 2 and 1 or 3 and 2 hide it. An empty start pack counts as complete (0 == 0); an empty
        // master pack never shows (0 < 0 is false).
        return packCell->CellActivated && ReachedRequiredLevel() &&
               TakenCount(start) == static_cast<int>(start.size()) &&
               TakenCount(master) < static_cast<int>(master.size());
    }

private:
    OfferService& offers;
    std::shared_ptr<PackConfig> masterPack;
    std::shared_ptr<PackConfig> startPack;
    std::shared_ptr<BusinessLogic::Models::OfferModel> packCell;
};

}  // namespace Game::GameServices::OfferServices::Predicates
