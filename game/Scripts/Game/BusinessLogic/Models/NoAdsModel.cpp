/*
 * Loads a single purchase flag from the node, sets it on Buy and saves it under the same key. The
 * flag is set before the message goes out, so receivers that read the model see the purchase.
 */
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsModel.h"

namespace Game::BusinessLogic::Models {

NoAdsModel::NoAdsModel(const Utils::NodeData& node, std::shared_ptr<NoAdsCategories> holder)
    : ModelBase(node, std::move(holder)), isBought(Read<bool>(NoAdsBoughtKey)) {}

void NoAdsModel::Buy() {
    isBought = true;
    Call(categories->noAdsBoughtMessage);
}

engine::Json NoAdsModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[NoAdsBoughtKey] = isBought;
    return result;
}

bool NoAdsModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(NoAdsBoughtKey, isBought);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
