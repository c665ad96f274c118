/*
 * Loads two flags from the player's data node, changes them and writes them back. Buy and Activate
 * store the new value before they Call the blood message, so a receiver that reads the model sees
 * the new state.
 */
#include "game/Scripts/Game/BusinessLogic/Models/BloodModel.h"

namespace Game::BusinessLogic::Models {

BloodModel::BloodModel(const Utils::NodeData& node, std::shared_ptr<BloodCategories> holder)
    : ModelBase(node, std::move(holder)),
      isBought(Read<bool>(BloodBoughtKey)),
      isActive(Read<bool>(BloodIsActiveKey)) {}

void BloodModel::Buy() {
    isBought = true;
    Call(categories->bloodMessage);
}

// Publishes even when the value is unchanged; isBought plays no part here.
void BloodModel::Activate(bool value) {
    isActive = value;
    Call(categories->bloodMessage);
}

engine::Json BloodModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[BloodBoughtKey] = isBought;
    result[BloodIsActiveKey] = isActive;
    return result;
}

// Emits the same two keys as Serialize, so a new saved field has to be added in both.
bool BloodModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(BloodBoughtKey, isBought);
    writer.Member(BloodIsActiveKey, isActive);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
