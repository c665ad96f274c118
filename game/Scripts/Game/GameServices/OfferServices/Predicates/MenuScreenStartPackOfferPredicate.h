#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponCategoriesTabOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::GameServices::OfferServices::Predicates {

// The start-pack card of the menu: its cell alternates between shown and cooling down; it shows
// while the cell is on, from its level on and while one weapon of the pack is not bought.
class MenuScreenStartPackOfferPredicate final : public IMenuScreenWeaponCategoriesTabOfferPredicate,
                                                OfferPredicateBase {
public:
    using PackConfig = BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig;

    MenuScreenStartPackOfferPredicate(OfferService& service, std::shared_ptr<PackConfig> entry,
                                      std::shared_ptr<BusinessLogic::Models::OfferModel> cell,
                                      std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : OfferPredicateBase(entry, std::move(levelModel)),
          offers(service),
          pack(std::move(entry)),
          packCell(std::move(cell)) {}

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::StartPackOffer;
    }
    bool Check() override {
        ToggleWhenPhaseEnded(offers, OfferType(), *packCell);
        const auto& weapons = pack->WeaponPackDataList();
        return packCell->CellActivated && ReachedRequiredLevel() &&
               TakenCount(weapons) < static_cast<int>(weapons.size());
    }

private:
    OfferService& offers;
    std::shared_ptr<PackConfig> pack;
    std::shared_ptr<BusinessLogic::Models::OfferModel> packCell;
};

}  // namespace Game::GameServices::OfferServices::Predicates
