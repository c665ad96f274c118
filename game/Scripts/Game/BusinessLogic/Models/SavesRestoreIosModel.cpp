/*
 * Loads one flag from the saved node, raises it on request and gives it back as an object with a
 * single member, through either Serialize or Write.
 */
#include "game/Scripts/Game/BusinessLogic/Models/SavesRestoreIosModel.h"

namespace Game::BusinessLogic::Models {

SavesRestoreIosModel::SavesRestoreIosModel(const Utils::NodeData& node,
                                           std::shared_ptr<SavesRestoreIosCategories> holder)
    : ModelBase(node, std::move(holder)), isSavesRestored(Read<bool>(SavesRestoreIosKey)) {}

// The old value is not tested, so every call passes the message to Call, even if the flag was
// already true.
void SavesRestoreIosModel::SetSavesRestored() {
    isSavesRestored = true;
    Call(categories->savesRestoreIosMessage);
}

engine::Json SavesRestoreIosModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[SavesRestoreIosKey] = isSavesRestored;
    return result;
}

bool SavesRestoreIosModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(SavesRestoreIosKey, isSavesRestored);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
