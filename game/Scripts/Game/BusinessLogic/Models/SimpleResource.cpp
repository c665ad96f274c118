/*
 * Holds an amount and a multiplier, both loaded from the saved node and written back by Serialize
 * and Write. Change and SetKoMultiplicator send the same message after storing.
 */
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResource.h"

#include "game/Scripts/Game/BusinessLogic/Base/PlainData.h"

namespace Game::BusinessLogic::Models {

SimpleResource::SimpleResource(const Utils::NodeData& node, std::shared_ptr<SimpleResourceCategories> holder)
    : ModelBase(node, std::move(holder)),
      amount(Read<float>(AmountKey)),
      koMultiplicator(Read<float>(KoMultiplicatorKey)) {}

void SimpleResource::Change(float delta) {
    // Tested before anything is stored, so a refused change leaves the amount alone and sends no
    // message. With an amount of 5, a delta of -5 gives 0 and passes, while -6 throws.
    if (amount + delta < 0.0f) {
        throw engine::Exception("The value cannot be less than 0");
    }
    amount += delta;
    Call(categories->changed);
}

void SimpleResource::SetKoMultiplicator(float value) {
    koMultiplicator = value;
    Call(categories->changed);
}

engine::Json SimpleResource::Serialize() {
    engine::Json result = engine::Json::object();
    result[AmountKey] = Base::PlainData::Float(amount);
    result[KoMultiplicatorKey] = Base::PlainData::Float(koMultiplicator);
    return result;
}

bool SimpleResource::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(AmountKey, amount);
    writer.Member(KoMultiplicatorKey, koMultiplicator);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
