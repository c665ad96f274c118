/*
 * Works out 2D directions for weapon pieces and turns objects along them or flat against the
 * arena's surfaces. The two direction components share a scheme: an enum picks the raw vector,
 * inverseDirection may flip it, and Unit finishes it. One applies the result to its own rotation,
 * the other only returns it to callers. The snapping component works from a contact normal when it
 * is given one, otherwise from its position within SceneBounds.
 */
#include "game/Scripts/Game/Weapons/Controls/Rotation/WeaponTransformDirections.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/RandomVectors.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Weapons/Controls/Rotation/RotationMath.h"

namespace Game::Weapons::Controls::Rotation {

namespace {

engine::Vector2 XY(const engine::Vector3& v) {
    return {v.x, v.y};
}

}  // namespace

void WeaponTransformRotatingToTarget::OnEnable() {
    if (playOnEnable) {
        Activate();
    }
}

void WeaponTransformRotatingToTarget::Activate() {
    // The body is looked up once in the parents and then kept. Rotate does not search for it, so
    // calling Rotate directly needs the field to be set already.
    if (!targetRigidBody) {
        targetRigidBody = GetGameObject().GetComponentInParent<engine::Rigidbody2D>();
    }
    Rotate();
}

void WeaponTransformRotatingToTarget::Rotate() {
    // Without a body the object keeps its rotation, although the angle itself is not computed from
    // the body.
    if (!targetRigidBody) {
        return;
    }
    const engine::Vector2 d = GetDirection();
    // The factor 57.29578 is 180 / pi, since atan2 gives radians: a direction of (0, 1) gives
    // 1.5708, which becomes 90 degrees.
    GetTransform().SetRotation(engine::Quaternion::EulerZ(std::atan2(d.y, d.x) * 57.29578f));
}

engine::Vector2 WeaponTransformRotatingToTarget::GetDirection() {
    // With no directionTransform the object stands in for it. That suits the right-axis case, but
    // in the ToDirectionTransform case the difference of the two positions is then zero.
    const engine::Transform& direction = directionTransform ? *directionTransform : GetTransform();
    const engine::Vector2 position = XY(GetTransform().Position());
    engine::Vector2 d;
    switch (directionType) {
        case RotationDirectionType::ToDirectionTransform:
            d = XY(direction.Position()) - position;
            break;
        case RotationDirectionType::DirectionTransformRight:
            d = XY(direction.Right());
            break;
        case RotationDirectionType::Random:
            d = engine::RandomVectors::InsideUnitCircle();
            break;
        case RotationDirectionType::ToTobble: {
            engine::Vector2 body;
            d = CharacterBodyPosition(body, true) ? body - position : engine::Vector2();
            break;
        }
    }
    return Unit(inverseDirection ? d * -1.0f : d);
}

engine::Transform* WeaponTransformDirectionSelector::GetDirectionTransform() {
    // The fallback is stored in the field, so from the first call on fromTransform holds the own
    // transform.
    if (!fromTransform) {
        fromTransform = &GetTransform();
    }
    return fromTransform.Get();
}

engine::Vector2 WeaponTransformDirectionSelector::GetDirection(std::optional<engine::Vector2> from) {
    engine::Vector2 d;
    switch (directionType) {
        case VelocityDirectionType::ToDirectionTransform:
            d = toTransform ? XY(toTransform->Position()) - XY(GetDirectionTransform()->Position())
                            : engine::Vector2();
            break;
        case VelocityDirectionType::DirectionTransformRight:
            d = XY(GetDirectionTransform()->Right());
            break;
        case VelocityDirectionType::Random:
            d = engine::RandomVectors::InsideUnitCircle();
            break;
        case VelocityDirectionType::ToTobble: {
            engine::Vector2 body;
            // The caller's start point counts only in this case; the other direction types ignore
            // from.
            const engine::Vector2 start = from.value_or(XY(GetDirectionTransform()->Position()));
            d = CharacterBodyPosition(body, false) ? body - start : engine::Vector2();
            break;
        }
        case VelocityDirectionType::GlobalUp:
            d = engine::Vector2(0.0f, 1.0f);
            break;
        case VelocityDirectionType::DirectionTransformUp:
            d = XY(GetDirectionTransform()->Up());
            break;
    }
    return Unit(inverseDirection ? d * -1.0f : d);
}

void WeaponTransformSnapRotationToWalls::Snap(const engine::ContactPoint2D& contact) {
    const engine::Vector2 n = inverse ? contact.normal * -1.0f : contact.normal;
    // The up axis lies 90 degrees ahead of the right axis, hence the subtraction. A floor normal
    // of (0, 1) is at 90 degrees and gives 0; a right wall's normal of (-1, 0) is at 180 and gives
    // 90.
    Rotated().SetEulerAngles({0.0f, 0.0f, SignedAngle({1.0f, 0.0f}, n) - 90.0f});
}

void WeaponTransformSnapRotationToWalls::Snap() {
    using Environment::SceneBounds;
    const engine::Vector3 p = GetTransform().Position();
    // The sign of the position picks one candidate per axis, so only two distances need comparing.
    // A coordinate of exactly 0 picks the floor or the left wall.
    const float surface = p.y > 0.0f ? SceneBounds::RoofY() : SceneBounds::FloorY();
    const float wall = p.x > 0.0f ? SceneBounds::RightX() : SceneBounds::LeftX();
    float angle = 0.0f;
    // With the piece at (5, 1), the right wall at 6 and the roof at 4, the distances are 3 and 1,
    // so the wall wins and the angle is 90. A tie goes to the roof or floor.
    if (std::fabs(surface - p.y) > std::fabs(wall - p.x)) {
        angle = wall > 0.0f ? 90.0f : 270.0f;
    } else {
        angle = surface > 0.0f ? 180.0f : 0.0f;
    }
    Rotated().SetEulerAngles({0.0f, 0.0f, angle});
}

}  // namespace Game::Weapons::Controls::Rotation
