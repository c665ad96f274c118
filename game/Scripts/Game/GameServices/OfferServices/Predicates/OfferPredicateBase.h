#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"

namespace Game::GameServices::OfferServices::Predicates {

// What most predicates share: their configuration entry (priority, required level, knock-out levels)
// and the level model.
class OfferPredicateBase {
public:
    using Config = BusinessLogic::Descriptions::OfferDescriptions::OfferConfigBase;

    OfferPredicateBase(std::shared_ptr<Config> entry,
                       std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
        : config(std::move(entry)), level(std::move(levelModel)) {}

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
