/*
 * Finds which skeleton part this component sits on by comparing game objects, either for a
 * character passed to Bind or, at Start, for the character service's current one.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleCaptureTargetPart.h"

#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::Components {

void TobbleCaptureTargetPart::Start() {
    // A part bound before Start is kept, so an explicit Bind to another character is not
    // overwritten.
    if (part != nullptr) {
        return;
    }
    if (auto characters = GameServices::GameServicesHub::CharacterService()) {
        Bind(characters->Tobble());
    }
}

void TobbleCaptureTargetPart::Bind(const Tobble* character) {
    // Cleared first, so a failed rebind leaves no part of the previous character behind.
    part = nullptr;
    if (character == nullptr || character->Skeleton() == nullptr) {
        return;
    }
    for (Parts::TobbleSkeletonPart* candidate : character->Skeleton()->Parts()) {
        const engine::Transform* transform = candidate->PartTransform();
        if (transform != nullptr && &transform->GetGameObject() == &GetGameObject()) {
            part = candidate;
            return;
        }
    }
}

}  // namespace Game::TobbleModule::Components
