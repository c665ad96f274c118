#pragma once

#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::TobbleManipulation {

// The current character, nullptr before the first spawn.
inline TobbleModule::Tobble* CurrentCharacter() {
    const auto characters = GameServices::GameServicesHub::CharacterService();
    return characters ? characters->Tobble() : nullptr;
}

// The current character's part that a scene object is (its own part data), or, with `inParents`,
// the first part up its parent chain; nullptr for an object of no part of the current character.
inline TobbleModule::Parts::TobbleSkeletonPart* PartOfObject(const engine::GameObject& object,
                                                             bool inParents) {
    using Data = TobbleModule::Components::TobbleSkeletonPartDataComponent;
    Data* data = inParents ? object.GetComponentInParent<Data>() : object.GetComponent<Data>();
    TobbleModule::Tobble* character = CurrentCharacter();
    if (data == nullptr || character == nullptr || character->Skeleton() == nullptr) {
        return nullptr;
    }
    TobbleModule::Parts::TobbleSkeletonPart* part = character->Skeleton()->GetPart(data->partType);
    return part != nullptr && part->PartDataComponent() == data ? part : nullptr;
}

}  // namespace Game::Weapons::TobbleManipulation
