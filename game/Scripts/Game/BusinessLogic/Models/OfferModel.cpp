/*
 * Tracks switching an offer cell on and off, with a count and the time of the last switch each
 * way. ActivateCell changes these values together and then publishes; Write wraps the members from
 * WriteMembers in one object, which lets a derived cell add its own.
 */
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"

#include "game/Scripts/Game/BusinessLogic/Models/CheckedClock.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DateTimeJson.h"

namespace Game::BusinessLogic::Models {

OfferModel::OfferModel(const Utils::NodeData& node, std::shared_ptr<OfferCategories> holder)
    : ModelBase(node, std::move(holder)),
      CellActivated(Read<bool>(IsOfferCellActivatedKey)),
      CellActivatedTimes(Read<int>(CellActivatedTimesKey)),
      CellLastActivatedTime(Read<engine::DateTime>(CellLastActivatedTimeKey)),
      CellLastDeactivatedTime(Read<engine::DateTime>(CellLastDeactivatedTimeKey)) {}

void OfferModel::ActivateCell(bool activate) {
    // Counts changes of state, not calls. With the cell off and a count of 2, two activations in a
    // row give 3, and the second leaves the activation time of the first.
    if (CellActivated == activate) {
        return;
    }
    CellActivated = activate;
    if (activate) {
        ++CellActivatedTimes;
        CellLastActivatedTime = CheckedDate();
    } else {
        CellLastDeactivatedTime = CheckedDate();
    }
    // Comes after the flag, count and time are set, so receivers never see a half-made change.
    Call(categories->offerMessage);
}

engine::Json OfferModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[CellLastActivatedTimeKey] = CellLastActivatedTime;
    result[CellLastDeactivatedTimeKey] = CellLastDeactivatedTime;
    result[IsOfferCellActivatedKey] = CellActivated;
    result[CellActivatedTimesKey] = CellActivatedTimes;
    return result;
}

engine::DateTime OfferModel::CheckedDate() {
    return CheckedClock::Now();
}

bool OfferModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    WriteMembers(writer);
    writer.EndObject();
    return true;
}

// Writes no braces of its own: an override calls this first and then adds its members to the same
// open object.
void OfferModel::WriteMembers(Utils::PlayerJsonWriter& writer) {
    writer.Member(CellLastActivatedTimeKey, CellLastActivatedTime);
    writer.Member(CellLastDeactivatedTimeKey, CellLastDeactivatedTime);
    writer.Member(IsOfferCellActivatedKey, CellActivated);
    writer.Member(CellActivatedTimesKey, CellActivatedTimes);
}

}  // namespace Game::BusinessLogic::Models
