/*
 * Supplies the first target of a distance trigger from the current character's skeleton. The
 * base's Start calls SetTargetA once before Setup, so a later change of character isn't followed
 * unless SetTargetA is called again.
 */
#include "game/Scripts/Game/TobbleModule/DistanceTriggers/TobbleDistanceTrigger.h"

#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobbleParts.h"

namespace Game::TobbleModule::DistanceTriggers {

void TobbleDistanceTrigger::SetTargetA() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    Tobble* tobble = characters != nullptr ? characters->Tobble() : nullptr;
    // When no part is found, targetA keeps the value it already had.
    if (Parts::TobbleSkeletonPart* skeletonPart = TobbleTimeline::Common::TobbleParts::Part(tobble, part)) {
        targetA = skeletonPart->PartTransform();
    }
}

}  // namespace Game::TobbleModule::DistanceTriggers
