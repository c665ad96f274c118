/*
 * Declares a model of two independent time stamps that are saved with the player. Each can be set
 * in two ways: the plain setter stores a given value silently, while the SetLastShown method takes
 * the current time and sends a message.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteCategories.h"

namespace Game::BusinessLogic::Models {

// When the reward roulette was last shown after a knock-out and from the menu ("Player"/"Roulette").
class RouletteModel final : public Base::ModelBase<RouletteCategories> {
public:
    // The constructor looks these names up and both writers emit them, so renaming one cuts the
    // model off from values saved under the old name.
    static constexpr const char* LastTimeSinceShownResultRouletteKey = "LastTimeSinceShownResultRoulette";
    static constexpr const char* LastTimeSinceShownMenuRouletteKey = "LastTimeSinceShownMenuRoulette";

    // The default holder is made anew on each call, so models built without one do not share a
    // message object.
    explicit RouletteModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<RouletteCategories> holder = std::make_shared<RouletteCategories>());

    engine::DateTime LastTimeSinceShownResultRoulette() const { return lastTimeSinceShownResultRoulette; }
    void LastTimeSinceShownResultRoulette(engine::DateTime value) {
        lastTimeSinceShownResultRoulette = value;
    }
    engine::DateTime LastTimeSinceShownMenuRoulette() const { return lastTimeSinceShownMenuRoulette; }
    void LastTimeSinceShownMenuRoulette(engine::DateTime value) { lastTimeSinceShownMenuRoulette = value; }

    // Stamp with IServerTimeChecker.CheckedDate and publish.
    void SetLastShownResultCouponTime();
    void SetLastShownMenuCouponTime();
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    engine::DateTime lastTimeSinceShownResultRoulette;
    engine::DateTime lastTimeSinceShownMenuRoulette;
};

}  // namespace Game::BusinessLogic::Models
