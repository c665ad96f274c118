/*
 * Holds two moments, read from the saved node at construction and written back under the same two
 * keys by Serialize and Write. The Set methods take the time from CheckedClock and then pass
 * rouletteShowMessage to Call. Both send the same message object, so a receiver has to read the
 * model to learn which moment moved.
 */
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"

#include "game/Scripts/Game/BusinessLogic/Models/CheckedClock.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DateTimeJson.h"

namespace Game::BusinessLogic::Models {

RouletteModel::RouletteModel(const Utils::NodeData& node, std::shared_ptr<RouletteCategories> holder)
    : ModelBase(node, std::move(holder)),
      lastTimeSinceShownResultRoulette(Read<engine::DateTime>(LastTimeSinceShownResultRouletteKey)),
      lastTimeSinceShownMenuRoulette(Read<engine::DateTime>(LastTimeSinceShownMenuRouletteKey)) {}

void RouletteModel::SetLastShownResultCouponTime() {
    // Stored before Call, so that whatever the message sets off already finds the new time in the
    // model.
    lastTimeSinceShownResultRoulette = CheckedClock::Now();
    Call(categories->rouletteShowMessage);
}

void RouletteModel::SetLastShownMenuCouponTime() {
    lastTimeSinceShownMenuRoulette = CheckedClock::Now();
    Call(categories->rouletteShowMessage);
}

engine::Json RouletteModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[LastTimeSinceShownResultRouletteKey] = lastTimeSinceShownResultRoulette;
    result[LastTimeSinceShownMenuRouletteKey] = lastTimeSinceShownMenuRoulette;
    return result;
}

bool RouletteModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(LastTimeSinceShownResultRouletteKey, lastTimeSinceShownResultRoulette);
    writer.Member(LastTimeSinceShownMenuRouletteKey, lastTimeSinceShownMenuRoulette);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
