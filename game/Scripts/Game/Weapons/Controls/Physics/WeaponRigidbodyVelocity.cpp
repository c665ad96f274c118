/*
 * Works out a unit direction from the selected source, scales it by speed and writes it to a body
 * as its velocity. Activate drives this and GetDirection supplies the vector; both fill empty
 * references on first use and keep them for later calls. The visible rotation is handled apart
 * from the velocity.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidbodyVelocity.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulse.h"

namespace Game::Weapons::Controls::Physics {

namespace {

engine::Vector2 Flat(const engine::Vector3& v) {
    return engine::Vector2(v.x, v.y);
}

}  // namespace

void WeaponRigidbodyVelocity::OnEnable() {
    if (playOnEnable) {
        Activate();
    }
}

void WeaponRigidbodyVelocity::Activate() {
    if (!targetRigidBody) {
        targetRigidBody = GetComponentInParent<engine::Rigidbody2D>(true);
    }
    engine::Rigidbody2D* target = targetRigidBody.Get();
    // Without a body the method stops before the rotation, so the object is not turned either.
    if (target == nullptr) {
        return;
    }
    // This call must come first: it fills an empty directionTransform, which the next line
    // dereferences without a check.
    const engine::Vector2 direction = GetDirection();
    const engine::Vector3 right = directionTransform->Right();
    // The angle follows the right axis whatever directionType is, and inverseDirection does not
    // affect it, so the object may face another way than the body moves.
    GetTransform().SetRotation(
        engine::Quaternion::EulerZ(std::atan2(right.y, right.x) * 180.0f / 3.14159265f));
    target->SetVelocity(direction * speed);
}

engine::Vector2 WeaponRigidbodyVelocity::GetDirection() {
    if (!directionTransform) {
        directionTransform = &GetTransform();
    }
    engine::Vector2 direction;
    switch (directionType) {
        case VelocityDirectionType::ToDirectionTransform:
            // With directionTransform left empty, both positions are the same and the result is
            // zero, which stops the body.
            direction = Flat(directionTransform->Position()) - Flat(GetTransform().Position());
            break;
        case VelocityDirectionType::DirectionTransformRight:
            direction = Flat(directionTransform->Right());
            break;
        case VelocityDirectionType::Random:
            direction = WeaponRigidBodyImpulse::InsideUnitCircle();
            break;
        case VelocityDirectionType::ToTobble: {
            auto characters = GameServices::GameServicesHub::CharacterService();
            engine::Rigidbody2D* body = WeaponRigidBodyImpulse::CharacterBody();
            // If the condition fails, direction stays zero and Activate sets a zero velocity.
            if (body != nullptr && !(characters != nullptr && characters->IsKilled())) {
                direction = body->Position() - Flat(GetTransform().Position());
            }
            break;
        }
    }
    if (inverseDirection) {
        direction = -direction;
    }
    // Normalising leaves speed alone to set the magnitude: (3, 4) becomes (0.6, 0.8), and at speed
    // 10 the velocity is (6, 8). The threshold avoids dividing by a length near 0.
    return direction.Magnitude() > 1e-5f ? direction.Normalized() : engine::Vector2(0.0f, 0.0f);
}

void WeaponRigidbodyVelocity::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(directionTransform);
    refs(targetRigidBody);
}

}  // namespace Game::Weapons::Controls::Physics
