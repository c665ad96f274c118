#pragma once

#include "game/Scripts/Game/TobbleModule/DistanceTriggers/DistanceTrigger.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::TobbleModule::DistanceTriggers {

// A distance trigger whose first target is a body part of the current character.
class TobbleDistanceTrigger : public engine::ComponentT<TobbleDistanceTrigger, ::Common::DistanceTrigger> {
public:
    TobbleBodyPartsEnum part = TobbleBodyPartsEnum::Body;

    // targetA = the part data's transform of part in the current character's skeleton.
    void SetTargetA() override;
};

}  // namespace Game::TobbleModule::DistanceTriggers
