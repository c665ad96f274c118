#pragma once

#include "engine/base/DateTime.h"
#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCategories.h"

namespace Game::BusinessLogic::Models {

// One offer cell of "Player"/"Offers": whether it is on, how often it was switched on, and when it
// was last switched on and off (server-corrected clock). The fields are plain properties; only
// ActivateCell publishes.
class OfferModel : public Base::ModelBase<OfferCategories> {
public:
    static constexpr const char* CellLastActivatedTimeKey = "CellLastActivatedTime";
    static constexpr const char* CellLastDeactivatedTimeKey = "CellLastDeactivatedTime";
    static constexpr const char* IsOfferCellActivatedKey = "CellIsActivated";
    static constexpr const char* CellActivatedTimesKey = "CellActivatedTimes";

    explicit OfferModel(const Utils::NodeData& node = Utils::NodeData(),
                        std::shared_ptr<OfferCategories> holder = std::make_shared<OfferCategories>());

    // Nothing happens when the cell is in that state already.
    void ActivateCell(bool activate);
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

    bool CellActivated = false;
    int CellActivatedTimes = 0;
    engine::DateTime CellLastActivatedTime;
    engine::DateTime CellLastDeactivatedTime;

protected:
    // The members inside Write's braces; a class that adds saved values appends its own.
    virtual void WriteMembers(Utils::PlayerJsonWriter& writer);
    // IServerTimeChecker.CheckedDate, or the device's UTC time while no checker is registered.
    static engine::DateTime CheckedDate();
};

}  // namespace Game::BusinessLogic::Models
