/*
 * Keeps favourite weapon ids in a vector, loads them from the node and saves them in the same
 * order. Adding and removing both finish with the favourites message, after the list is up to
 * date.
 */
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"

#include <algorithm>

#include "game/Scripts/Game/BusinessLogic/Base/PlainData.h"

namespace Game::BusinessLogic::Models {

FavoriteWeaponsModel::FavoriteWeaponsModel(const Utils::NodeData& node,
                                           std::shared_ptr<FavoriteWeaponsCategories> holder)
    : ModelBase(node, std::move(holder)),
      inFavoriteList(Base::ModelReads::ReadTexts(nodeData, nodePath, InFavoriteKey, true)) {}

// Linear search by exact, case-sensitive comparison.
bool FavoriteWeaponsModel::InFavorite(const std::string& weaponId) const {
    return std::find(inFavoriteList.begin(), inFavoriteList.end(), weaponId) != inFavoriteList.end();
}

void FavoriteWeaponsModel::AddFavorite(const std::string& weaponId) {
    // This check keeps ids unique: adding "a" to "a", "b" leaves the list and its order as they
    // were.
    if (!InFavorite(weaponId)) {
        inFavoriteList.push_back(weaponId);
    }
    Call(categories->favoriteWeaponsMessage);
}

void FavoriteWeaponsModel::RemoveFavorite(const std::string& weaponId) {
    // Removes every match and keeps the order of the rest: taking "a" from "a", "b", "c" leaves
    // "b", "c". An id that is not in the list changes nothing.
    inFavoriteList.erase(std::remove(inFavoriteList.begin(), inFavoriteList.end(), weaponId),
                         inFavoriteList.end());
    Call(categories->favoriteWeaponsMessage);
}

engine::Json FavoriteWeaponsModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[InFavoriteKey] = Base::PlainData::Texts(inFavoriteList);
    return result;
}

bool FavoriteWeaponsModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(InFavoriteKey, inFavoriteList);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
