/*
 * Supplies the angle and vector helpers for rotation code, along with lookups of the current
 * character's Body part. Both lookups share one helper that walks from the service to the skeleton
 * and gives nullptr at the first gap, so callers test a single result.
 */
#include "game/Scripts/Game/Weapons/Controls/Rotation/RotationMath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::Controls::Rotation {

namespace {

TobbleModule::Parts::TobbleSkeletonPart* CharacterBody(bool alive) {
    auto characters = GameServices::GameServicesHub::CharacterService();
    TobbleModule::Tobble* tobble = characters != nullptr ? characters->Tobble() : nullptr;
    // A non-null tobble implies a non-null service, so IsKilled can be called here without another
    // check.
    if (tobble == nullptr || tobble->Skeleton() == nullptr || (alive && characters->IsKilled())) {
        return nullptr;
    }
    return tobble->Skeleton()->GetPart(TobbleModule::TobbleBodyPartsEnum::Body);
}

}  // namespace

void SetAxis(engine::Transform& transform, const engine::Vector3& worldAxis, const engine::Vector2& v) {
    transform.SetRotation(engine::Quaternion::FromToRotation(worldAxis, engine::Vector3(v.x, v.y, 0.0f)));
}

float SignedAngle(const engine::Vector2& a, const engine::Vector2& b) {
    const float root = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (root < 1e-15f) {
        return 0.0f;
    }
    // The clamp keeps rounding from taking acos out of its range. From (1, 0), the vector (0, 1)
    // gives 90 and (0, -1) gives -90; the opposite vector (-1, 0) gives +180, because a zero cross
    // product counts as positive.
    const float angle = std::acos(std::clamp(engine::Vector2::Dot(a, b) / root, -1.0f, 1.0f)) * 57.29578f;
    return a.x * b.y - a.y * b.x >= 0.0f ? angle : -angle;
}

// Needs a finite angle, since the loops move by 360 at a time. -90 becomes 270 and 725 becomes 5,
// while exactly 360 stays 360 and is not folded to 0.
float CorrectAngleDegrees(float angle) {
    while (angle < 0.0f) {
        angle += 360.0f;
    }
    while (angle > 360.0f) {
        angle -= 360.0f;
    }
    return angle;
}

engine::Vector2 Unit(const engine::Vector2& v) {
    const float length = v.Magnitude();
    return length > 0.0f ? v / length : engine::Vector2();
}

engine::Transform* CharacterBodyTransform() {
    // Passing false means a knocked-out character's body still counts.
    TobbleModule::Parts::TobbleSkeletonPart* body = CharacterBody(false);
    return body != nullptr && body->PartDataComponent() != nullptr
               ? &body->PartDataComponent()->GetTransform()
               : nullptr;
}

bool CharacterBodyPosition(engine::Vector2& position, bool alive) {
    TobbleModule::Parts::TobbleSkeletonPart* body = CharacterBody(alive);
    if (body == nullptr) {
        // On failure position is left untouched, so the caller must check the result before using
        // it.
        return false;
    }
    position = body->Position();
    return true;
}

}  // namespace Game::Weapons::Controls::Rotation
