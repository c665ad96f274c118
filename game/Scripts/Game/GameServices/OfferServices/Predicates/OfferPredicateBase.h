#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackData.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"

namespace Game::GameServices::OfferServices {
class OfferService;
}

namespace Game::GameServices::OfferServices::Predicates {

// What most predicates share: their configuration entry (priority, required level, knock-out levels)
// and the level model.
class OfferPredicateBase {
public:
    using Config = BusinessLogic::Descriptions::OfferDescriptions::OfferConfigBase;

    OfferPredicateBase(std::shared_ptr<Config> entry,
                       std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : config(std::move(entry)), level(std::move(levelModel)) {}

    using PackWeapons = std::vector<BusinessLogic::Descriptions::OfferDescriptions::WeaponPackData>;

    // How many weapons of the list the player holds (in any of the seven weapon collections) with
    // their Check holding; a weapon no collection knows counts as not held.
    static int TakenCount(const PackWeapons& weapons);
    static bool IsTaken(const std::string& weaponId);
    // The saved blood-bought flag of the player's "Blood" model, read anew (as the blood service
    // reads it); false without the player data.
    static bool IsBloodBought();
    // Flips the cell when its current phase (shown or cooling down) has run out.
    static void ToggleWhenPhaseEnded(OfferService& offers, BusinessLogic::Models::OfferType type,
                                     BusinessLogic::Models::OfferModel& cell);

protected:
    int Level() const { return level ? level->CurrentLevelIndex() : 0; }
    bool ReachedRequiredLevel() const { return Level() >= config->CellRequiredCountKo(); }
    bool AtKoLevel() const {
        const auto& levels = config->ResultScreenKoRequirements();
        return std::find(levels.begin(), levels.end(), Level()) != levels.end();
    }

    std::shared_ptr<Config> config;
    std::shared_ptr<BusinessLogic::Models::CurrentLevel> level;
};

}  // namespace Game::GameServices::OfferServices::Predicates
