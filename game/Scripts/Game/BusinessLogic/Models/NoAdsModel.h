/*
 * Holds one saved flag. Buy can only turn it on and publishes each time, even when it is on
 * already; the IsBought overload that takes a value can also clear it, and does so silently.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsCategories.h"

namespace Game::BusinessLogic::Models {

// The no-ads purchase ("Player"/"NoAds").
class NoAdsModel final : public Base::ModelBase<NoAdsCategories> {
public:
    static constexpr const char* NoAdsBoughtKey = "Bought";

    explicit NoAdsModel(const Utils::NodeData& node = Utils::NodeData(),
                        std::shared_ptr<NoAdsCategories> holder = std::make_shared<NoAdsCategories>());

    bool IsBought() const { return isBought; }
    void IsBought(bool value) { isBought = value; }

    void Buy();
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    bool isBought = false;
};

}  // namespace Game::BusinessLogic::Models
