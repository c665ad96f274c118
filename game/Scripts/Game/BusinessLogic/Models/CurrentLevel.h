/*
 * Keeps one integer that is loaded at construction and saved under one key. IncreaseLevel and
 * SetLevel publish the change; the CurrentLevelIndex overload that takes a value only stores it.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevelCategories.h"

namespace Game::BusinessLogic::Models {

// The player's level ("Player"/"CurrentLevel"), from 0: raised after each knock-out.
class CurrentLevel final : public Base::ModelBase<CurrentLevelCategories> {
public:
    static constexpr const char* CurrentLevelIndexKey = "CurrentLevelIndex";

    explicit CurrentLevel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<CurrentLevelCategories> holder = std::make_shared<CurrentLevelCategories>());

    int CurrentLevelIndex() const { return currentLevelIndex; }
    void CurrentLevelIndex(int value) { currentLevelIndex = value; }

    // Moves up exactly one level: index 4 becomes 5, then the message goes out.
    void IncreaseLevel();
    void SetLevel(int level);
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    int currentLevelIndex = 0;
};

}  // namespace Game::BusinessLogic::Models
