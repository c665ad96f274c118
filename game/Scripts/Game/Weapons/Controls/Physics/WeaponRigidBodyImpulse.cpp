/*
 * Picks a body, an aim and a strength, and applies them as one impulse. Activate, called directly
 * or from OnEnable, finds the target, takes the aim from GetDirection and passes both to
 * AddImpulse. GetDirection chooses a base vector, may flip it, and lets Deviate normalise and
 * spread it. The static helpers keep no state, so other components can use them without an
 * instance.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulse.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::Controls::Physics {

namespace {

engine::Vector2 Flat(const engine::Vector3& v) {
    return engine::Vector2(v.x, v.y);
}

}  // namespace

void WeaponRigidBodyImpulse::OnEnable() {
    if (playOnEnable) {
        Activate();
    }
}

void WeaponRigidBodyImpulse::Activate() {
    // The body found is stored, so later calls skip the search.
    if (!targetRigidBody) {
        targetRigidBody = GetComponentInParent<engine::Rigidbody2D>(true);
    }
    engine::Rigidbody2D* target = targetRigidBody.Get();
    if (impulseTarget == ImpulseTargetType::Tobble) {
        // No character: no push (pushing towards nothing is not an error worth a crash).
        target = CharacterBody();
    }
    if (target == nullptr) {
        return;
    }
    // Has to come before the impulse, so that a body kept out of the simulation until now takes
    // part when it is pushed.
    target->SetSimulated(true);
    AddImpulse(target, GetDirection(), impulseOffset, impulseSpeed);
}

engine::Vector2 WeaponRigidBodyImpulse::GetDirection() {
    if (!directionTransform) {
        directionTransform = &GetTransform();
    }
    engine::Vector2 direction;
    // A custom direction overrides directionType but is still flipped and spread below.
    if (hasCustomDirection) {
        direction = customDirection;
    } else {
        switch (directionType) {
            case ImpulseDirectionType::ToDirectionTransform:
                // When directionTransform is the object's own transform the difference is zero,
                // and no push results.
                direction = Flat(directionTransform->Position()) - Flat(GetTransform().Position());
                break;
            case ImpulseDirectionType::DirectionTransformRight:
                direction = Flat(directionTransform->Right());
                break;
            case ImpulseDirectionType::Random:
                direction = InsideUnitCircle();
                break;
            case ImpulseDirectionType::DirectionTransformUp:
                direction = Flat(directionTransform->Up());
                break;
            // FromContact, Custom and ToTargetTransfrom are given no direction here.
            default:
                break;
        }
    }
    if (inverseDirection) {
        direction = direction * -1.0f;
    }
    // Kept as authored: the draw reaches spreadValue + 1.
    return Deviate(direction, engine::Random::Range(-spreadValue, spreadValue + 1.0f));
}

engine::Vector2 WeaponRigidBodyImpulse::Deviate(const engine::Vector2& direction, float angleDegrees) {
    // For direction (1, 0) and 45 degrees t is 1 and the result (1, 1), about 1.41 long, so a
    // wider angle also pushes harder. Towards 90 degrees t grows without bound, so the spread has
    // to stay well below that.
    const float t = std::tan(angleDegrees * engine::Mathf::Deg2Rad);
    const engine::Vector2 n =
        direction.Magnitude() > 1e-5f ? direction.Normalized() : engine::Vector2(0.0f, 0.0f);
    return engine::Vector2(n.x + t * n.y, n.y + t * n.x);
}

void WeaponRigidBodyImpulse::AddImpulse(engine::Rigidbody2D* target, const engine::Vector2& direction,
                                        const engine::Vector2& point, float speed) {
    if (target == nullptr) {
        return;
    }
    // The direction's length scales the push, so callers decide whether to normalise it. Mass 2,
    // speed 10 and direction (1, 0) give an impulse of (20, 0), which adds 10 to the velocity.
    const engine::Vector2 force = direction * (target->Mass() * speed);
    // The limit is 1e-5 squared, as the squared length is compared.
    if (point.SqrMagnitude() < 1e-10f) {
        target->AddForce(force, engine::ForceMode2D::Impulse);
    } else {
        target->AddForceAtPosition(force, point, engine::ForceMode2D::Impulse);
    }
}

// Looked up anew on each call, so a changed character is picked up. It does not ask whether the
// character is knocked out; a caller that cares has to check first.
engine::Rigidbody2D* WeaponRigidBodyImpulse::CharacterBody() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    TobbleModule::Tobble* tobble = characters != nullptr ? characters->Tobble() : nullptr;
    auto* skeleton = tobble != nullptr ? tobble->Skeleton() : nullptr;
    TobbleModule::Parts::TobbleSkeletonPart* body =
        skeleton != nullptr ? skeleton->GetPart(TobbleModule::TobbleBodyPartsEnum::Body) : nullptr;
    auto* data = body != nullptr ? body->PartDataComponent() : nullptr;
    return data != nullptr ? data->rigidbody2D.Get() : nullptr;
}

engine::Vector2 WeaponRigidBodyImpulse::InsideUnitCircle() {
    const float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    // The root spreads the points evenly over the area: the inner half of the radius covers a
    // quarter of the circle, and a draw of 0.25 gives exactly radius 0.5.
    const float radius = std::sqrt(engine::Random::Value());
    return engine::Vector2(std::cos(angle) * radius, std::sin(angle) * radius);
}

void WeaponRigidBodyImpulse::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(targetRigidBody, directionTransform);
}

}  // namespace Game::Weapons::Controls::Physics
