#pragma once

#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsCategories.h"

namespace Game::BusinessLogic::Models {

// The weapons pinned to the favourites bar ("Player"/"FavoriteWeapons"), a set kept in insertion order.
class FavoriteWeaponsModel final : public Base::ModelBase<FavoriteWeaponsCategories> {
public:
    static constexpr const char* InFavoriteKey = "InFavorite";

    explicit FavoriteWeaponsModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<FavoriteWeaponsCategories> holder = std::make_shared<FavoriteWeaponsCategories>());

    const std::vector<std::string>& InFavoriteList() const { return inFavoriteList; }
    bool InFavorite(const std::string& weaponId) const;

    // Both publish, also when nothing changes.
    void AddFavorite(const std::string& weaponId);
    void RemoveFavorite(const std::string& weaponId);
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    std::vector<std::string> inFavoriteList;
};

}  // namespace Game::BusinessLogic::Models
