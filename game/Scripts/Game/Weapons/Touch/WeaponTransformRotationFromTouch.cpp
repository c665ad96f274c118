/*
 * Aims the object's right axis along a vector from its own position to a target, worked out on the
 * x and y plane. A touch start picks the target once; later updates follow the finger and
 * overwrite aimVector, which other code can read.
 */
#include "game/Scripts/Game/Weapons/Touch/WeaponTransformRotationFromTouch.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::Touch {

namespace {
engine::Vector2 PlanarPosition(const engine::Transform& transform) {
    const engine::Vector3 position = transform.Position();
    return engine::Vector2(position.x, position.y);
}

// The current character's body, when there is a character with a body.
const Game::TobbleModule::Parts::TobbleSkeletonPart* CharacterBody() {
    auto characters = Game::GameServices::GameServicesHub::CharacterService();
    Game::TobbleModule::Tobble* character = characters ? characters->Tobble() : nullptr;
    if (character == nullptr || character->Skeleton() == nullptr) {
        return nullptr;
    }
    return character->Skeleton()->GetPart(Game::TobbleModule::TobbleBodyPartsEnum::Body);
}
}  // namespace

void WeaponTransformRotationFromTouch::StartTouch(const engine::Vector2& position) {
    engine::Vector2 target = position;
    if (aimToTobbleAtStart) {
        // Without a body the finger's position stays the target.
        if (const auto* body = CharacterBody()) {
            target = body->Position();
        }
    }
    aimVector = target - PlanarPosition(GetTransform());
    GetTransform().SetRight(engine::Vector3(aimVector.x, aimVector.y, 0.0f));
}

void WeaponTransformRotationFromTouch::UpdateTouch(const engine::Vector2& position) {
    const engine::Vector2 toFinger = position - PlanarPosition(GetTransform());
    // Close to the pivot a tiny movement would swing the angle widely, so the last rotation and
    // aimVector stay. With a radius of 0.5, a finger 0.4 away is ignored and one exactly 0.5 away
    // counts.
    if (toFinger.Magnitude() < aimIgnoreAreaRadius) {
        return;
    }
    aimVector = inverseRotation ? engine::Vector2(-toFinger.x, -toFinger.y) : toFinger;
    // The angle is measured from +x, so an aim along +x gives no turn.
    GetTransform().SetRotation(engine::Quaternion::Euler(
        0.0f, 0.0f, engine::Vector2::SignedAngle(engine::Vector2(1.0f, 0.0f), aimVector)));
}

}  // namespace Game::Weapons::Touch
