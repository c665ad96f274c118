/*
 * Base for the effects that particle hits have on objects. TryToApplySetting does nothing here and
 * is the hook that derived settings override, while FindPart gives them the way from a hit object
 * to a part of the current character.
 */
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::Particles {

void WeaponParticlesSetting::TryToApplySetting(
    engine::GameObject& /*other*/, const std::vector<engine::ParticleCollisionEvent>& /*events*/) {}

// The object's data component supplies the part type, and the current character's skeleton
// supplies the part of that type. Null comes back when the component, the character, its skeleton
// or a matching part is missing.
TobbleModule::Parts::TobbleSkeletonPart* WeaponParticlesSetting::FindPart(engine::GameObject& object,
                                                                          bool inChildren) {
    using Data = TobbleModule::Components::TobbleSkeletonPartDataComponent;
    // With inChildren the component may also sit on an object below the one given.
    Data* data = inChildren ? object.GetComponentInChildren<Data>() : object.GetComponent<Data>();
    auto characters = Modules::General::Services::GetService<TobbleModule::IDamageCharacterService>();
    TobbleModule::Tobble* tobble = characters != nullptr ? characters->CurrentTobble() : nullptr;
    if (data == nullptr || tobble == nullptr || tobble->Skeleton() == nullptr) {
        return nullptr;
    }
    TobbleModule::Parts::TobbleSkeletonPart* part = tobble->Skeleton()->GetPart(data->partType);
    // The part must be this object's own (not a part of the same type of another character).
    return part != nullptr && part->PartDataComponent() == data ? part : nullptr;
}

}  // namespace Game::Weapons::Particles
