/*
 * Turns a particle collision report into damage on the character part that was hit. FindPart of
 * the base class resolves the object to a part, and the damage controller receives this component
 * as the source of the hit.
 */
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesDamageSetting.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Particles {

void WeaponParticlesDamageSetting::TryToApplySetting(
    engine::GameObject& other, const std::vector<engine::ParticleCollisionEvent>& events) {
    // Searches the hit object alone, not its children.
    TobbleModule::Parts::TobbleSkeletonPart* part = FindPart(other, false);
    if (part == nullptr || part->Cuted || part->Skeleton() == nullptr ||
        part->Skeleton()->GetTobble() == nullptr) {
        return;
    }
    TobbleModule::Tobble* tobble = part->Skeleton()->GetTobble();
    TobbleModule::TobbleDamageController* controller = tobble->DamageController();
    if (controller == nullptr) {
        return;
    }
    // Stored before ApplyDamage, because the controller gets this object as the source and may ask
    // it for the position during the call.
    damagePos = events.empty()
                    ? part->Position()
                    : engine::Vector2(events.front().intersection.x, events.front().intersection.y);
    controller->ApplyDamage(*this, weaponConfig, part->PartDataComponent(), -1.0f);
}

const std::string& WeaponParticlesDamageSetting::Id() const {
    // Looked up again at each call; the returned reference is to a member, so a later call changes
    // the string it shows.
    id = Utils::WeaponInitializationUtils::GetWeaponIdentifier(GetTransform());
    return id;
}

}  // namespace Game::Weapons::Particles
