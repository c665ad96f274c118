/*
 * Supplies the mouth of the current character as the first target of a distance trigger, through
 * the hook the base's Start calls before Setup. The lookup walks from service to character to data
 * to face.
 */
#include "game/Scripts/Game/TobbleModule/DistanceTriggers/TobbleMouthDistanceTrigger.h"

#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::DistanceTriggers {

void TobbleMouthDistanceTrigger::SetTargetA() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    Tobble* tobble = characters != nullptr ? characters->Tobble() : nullptr;
    auto* data = tobble != nullptr ? tobble->DataComponent() : nullptr;
    auto* face = data != nullptr ? data->tobbleFaceDataComponent.Get() : nullptr;
    // Each step above passes null along, so a break anywhere in the chain ends here and leaves
    // targetA as it was.
    if (face != nullptr && face->tobbleMouth != nullptr) {
        targetA = face->tobbleMouth;
    }
}

}  // namespace Game::TobbleModule::DistanceTriggers
