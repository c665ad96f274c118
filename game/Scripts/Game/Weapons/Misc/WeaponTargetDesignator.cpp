/*
 * Turns a touch position into a marker object, first trying to attach it to the character's body
 * and otherwise placing it freely in the world. Both ways end in Lock, which records the marker
 * and announces it. Target doubles as the busy state: while it is set FindTarget does nothing, and
 * SetSpawnPoint clears it.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTargetDesignator.h"

#include "engine/math/Quaternion.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::Misc {

namespace {

TobbleModule::Parts::TobbleSkeletonPart* CharacterBody() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    TobbleModule::Tobble* tobble = characters != nullptr ? characters->Tobble() : nullptr;
    if (tobble == nullptr || tobble->Skeleton() == nullptr) {
        return nullptr;
    }
    TobbleModule::Parts::TobbleSkeletonPart* body =
        tobble->Skeleton()->GetPart(TobbleModule::TobbleBodyPartsEnum::Body);
    // A body without its data component counts as none, because CheckTobble takes the marker's
    // parent from that component without a further test.
    return body != nullptr && body->PartDataComponent() != nullptr ? body : nullptr;
}

}  // namespace

void WeaponTargetDesignator::FindTarget(const engine::Vector2& position) {
    // The order matters: CheckTobble locks the marker itself when it returns true, and OnlyTobble
    // comes after it so that the character is still tried before free placement is ruled out.
    if (Target || CheckTobble(position) || OnlyTobble) {
        return;
    }
    const auto aim = AimTemplate.Get();
    if (aim != nullptr) {
        Lock(engine::Object::Instantiate(aim.get(), engine::Vector3(position.x, position.y, 0.0f),
                                         engine::Quaternion::Identity()));
    }
}

bool WeaponTargetDesignator::CheckTobble(const engine::Vector2& position) {
    TobbleModule::Parts::TobbleSkeletonPart* body = CharacterBody();
    const auto aim = AimTemplate.Get();
    // The limit is inclusive: with MinDistanceToTobble 1, a touch exactly 1 away still attaches.
    if (body == nullptr || aim == nullptr ||
        (position - body->Position()).Magnitude() > MinDistanceToTobble) {
        return false;
    }
    // Made as a child of the body part, so the marker moves with it.
    Lock(engine::Object::Instantiate(aim.get(), &body->PartDataComponent()->GetTransform()));
    return true;
}

void WeaponTargetDesignator::Lock(engine::GameObject* marker) {
    if (marker == nullptr) {
        return;
    }
    // Set before the event, so that listeners already find the marker in Target.
    Target = &marker->GetTransform();
    OnTargetLock.Invoke();
}

void WeaponTargetDesignator::SetSpawnPoint() {
    if (!Target) {
        return;
    }
    // The position is read before the marker is destroyed. Without a spawnPoint the marker is
    // removed all the same.
    if (spawnPoint) {
        spawnPoint->SetPosition(Target->Position());
    }
    engine::Object::Destroy(&Target->GetGameObject());
    Target = nullptr;
}

}  // namespace Game::Weapons::Misc
