#include "game/Scripts/Game/TobbleModule/Components/TobbleDraggablePart.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"

namespace Game::TobbleModule::Components {

TobbleBodyPartsFlags TobbleDraggablePart::PartFlagType() const {
    return TobbleHelper::GetPartFlagByType(PartType);
}

}  // namespace Game::TobbleModule::Components
