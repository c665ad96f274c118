#pragma once

#include "game/Scripts/Game/TobbleModule/DistanceTriggers/DistanceTrigger.h"

namespace Game::TobbleModule::DistanceTriggers {

// A distance trigger whose first target is the current character's mouth.
class TobbleMouthDistanceTrigger
    : public engine::ComponentT<TobbleMouthDistanceTrigger, ::Common::DistanceTrigger> {
public:
    bool NeedShowTargetA() const override { return false; }
    // targetA = the mouth object of the current character's face data.
    void SetTargetA() override;
};

}  // namespace Game::TobbleModule::DistanceTriggers
