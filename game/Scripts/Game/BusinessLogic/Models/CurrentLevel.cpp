/*
 * Reads the level index from the node, changes it in memory and saves it again as a single member.
 * Both changing methods update the index first and then publish levelChangedMessage.
 */
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"

namespace Game::BusinessLogic::Models {

CurrentLevel::CurrentLevel(const Utils::NodeData& node, std::shared_ptr<CurrentLevelCategories> holder)
    : ModelBase(node, std::move(holder)), currentLevelIndex(Read<int>(CurrentLevelIndexKey)) {}

void CurrentLevel::IncreaseLevel() {
    ++currentLevelIndex;
    Call(categories->levelChangedMessage);
}

// Stores the level as given and publishes even when it equals the current one.
void CurrentLevel::SetLevel(int level) {
    currentLevelIndex = level;
    Call(categories->levelChangedMessage);
}

engine::Json CurrentLevel::Serialize() {
    // One key and value pair, matching the single member Write emits.
    return {{CurrentLevelIndexKey, currentLevelIndex}};
}

bool CurrentLevel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(CurrentLevelIndexKey, currentLevelIndex);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
