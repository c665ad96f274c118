/*
 * Loads one flag, raises it in Open with a message, and saves it through either Serialize or
 * Write.
 */
#include "game/Scripts/Game/BusinessLogic/Models/UIElementModel.h"

namespace Game::BusinessLogic::Models {

UIElementModel::UIElementModel(const Utils::NodeData& node, std::shared_ptr<UiElementCategories> holder)
    : ModelBase(node, std::move(holder)), isOpened(Read<bool>(IsOpenedNotificationKey)) {}

void UIElementModel::Open() {
    // Set before the message so that a listener sees the element as opened. A repeated Open
    // publishes again.
    isOpened = true;
    Call(categories->changedMessage);
}

engine::Json UIElementModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[IsOpenedNotificationKey] = isOpened;
    return result;
}

bool UIElementModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(IsOpenedNotificationKey, isOpened);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
