/*
 * Turns a touch into an impulse on the other body or on the character's Body part. The contact
 * forms go through Push, which aims by directionType and strikes at the contact point. The forms
 * without a contact use this object's own velocity as the aim and push at the centre of mass. All
 * of them end in WeaponRigidBodyImpulse::AddImpulse, which multiplies by the target's mass and
 * impulseSpeed.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulseFromContact.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulse.h"

namespace Game::Weapons::Controls::Physics {

namespace {

engine::Vector2 Flat(const engine::Vector3& v) {
    return engine::Vector2(v.x, v.y);
}

engine::Vector2 NormalisedOrZero(const engine::Vector2& v) {
    return v.Magnitude() > 1e-5f ? v.Normalized() : engine::Vector2(0.0f, 0.0f);
}

}  // namespace

void WeaponRigidBodyImpulseFromContact::Awake() {
    if (!directionTransform) {
        directionTransform = &GetTransform();
    }
    if (!rigidbody) {
        rigidbody = GetGameObject().GetComponent<engine::Rigidbody2D>();
    }
}

void WeaponRigidBodyImpulseFromContact::CollisionEnter2D(const engine::Collision2D& collision) {
    // The first contact stands for the whole collision, so several contact points still give one
    // push.
    if (collision.ContactCount() > 0) {
        AddImpulseFromContact(collision.GetContact(0));
    }
}

void WeaponRigidBodyImpulseFromContact::AddImpulseFromContact(const engine::ContactPoint2D& contact) {
    Push(contact.rigidbody.Get(), contact);
}

void WeaponRigidBodyImpulseFromContact::AddImpulseToTobbleBodyFromContact(
    const engine::ContactPoint2D& contact) {
    // The contact supplies the point and the relative velocity, while the body pushed is the
    // character's, whatever was hit.
    Push(WeaponRigidBodyImpulse::CharacterBody(), contact);
}

void WeaponRigidBodyImpulseFromContact::Push(engine::Rigidbody2D* target,
                                             const engine::ContactPoint2D& contact) {
    if (target == nullptr) {
        return;
    }
    // FromContact bypasses GetDirection, so inverseDirection, useExtremeValues and axisMultipler
    // have no effect on it.
    const engine::Vector2 direction = directionType == ImpulseDirectionType::FromContact
                                          ? NormalisedOrZero(contact.relativeVelocity)
                                          : GetDirection(target->Position());
    // The contact's world point: the push lands where the hit did.
    WeaponRigidBodyImpulse::AddImpulse(target, direction, contact.point, impulseSpeed);
}

void WeaponRigidBodyImpulseFromContact::AddImpulseFromContact(engine::Collider2D& collider) {
    // The velocity is not normalised, so a faster object pushes harder: velocity (3, 4), mass 2
    // and impulseSpeed 0.5 give an impulse of (3, 4). Without an own body the aim is zero.
    const engine::Vector2 velocity = rigidbody ? rigidbody->Velocity() : engine::Vector2(0.0f, 0.0f);
    // AddImpulse ignores a null target, so a collider without a body needs no check here.
    WeaponRigidBodyImpulse::AddImpulse(collider.AttachedRigidbody(), velocity, engine::Vector2(0.0f, 0.0f),
                                       impulseSpeed);
}

void WeaponRigidBodyImpulseFromContact::AddImpulseToTobbleBodyFromContact() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    // A knocked-out character is left alone here, whereas the contact form does not ask.
    if (characters == nullptr || characters->IsKilled()) {
        return;
    }
    const engine::Vector2 velocity = rigidbody ? rigidbody->Velocity() : engine::Vector2(0.0f, 0.0f);
    WeaponRigidBodyImpulse::AddImpulse(WeaponRigidBodyImpulse::CharacterBody(), velocity,
                                       engine::Vector2(0.0f, 0.0f), impulseSpeed);
}

engine::Vector2 WeaponRigidBodyImpulseFromContact::GetDirection(const engine::Vector2& targetPosition) {
    // Repeats the fallback from Awake, in case the reference is empty by now or Awake has not run.
    if (!directionTransform) {
        directionTransform = &GetTransform();
    }
    engine::Vector2 direction;
    switch (directionType) {
        case ImpulseDirectionType::ToDirectionTransform:
            // The opposite of ToTargetTransfrom: with the transform at (2, 0) and the target at
            // (5, 0) this gives (-3, 0), a pull, and the other (3, 0), a push away.
            direction = Flat(directionTransform->Position()) - targetPosition;
            break;
        case ImpulseDirectionType::DirectionTransformRight:
            direction = Flat(directionTransform->Right());
            break;
        case ImpulseDirectionType::Random:
            direction = WeaponRigidBodyImpulse::InsideUnitCircle();
            break;
        case ImpulseDirectionType::DirectionTransformUp:
            direction = Flat(directionTransform->Up());
            break;
        case ImpulseDirectionType::ToTargetTransfrom:
            direction = targetPosition - Flat(directionTransform->Position());
            break;
        default:
            break;
    }
    return Shape(direction, inverseDirection, useExtremeValues, axisMultipler);
}

engine::Vector2 WeaponRigidBodyImpulseFromContact::Shape(engine::Vector2 direction, bool inverse,
                                                         bool useExtremeValues,
                                                         const engine::Vector2& axisMultipler) {
    if (inverse) {
        direction = -direction;
    }
    direction = NormalisedOrZero(direction);
    if (useExtremeValues) {
        // Leaves just the four diagonals: (0.6, -0.8) becomes (1, -1). Zero counts as positive, so
        // a zero direction turns into (1, 1) and still pushes.
        direction = engine::Vector2(direction.x >= 0.0f ? 1.0f : -1.0f, direction.y >= 0.0f ? 1.0f : -1.0f);
    }
    // The first multiplication bends the angle, the second sets the strength. Direction (0.6, 0.8)
    // with multiplier (1, 0) becomes (1, 0), a full push along x; with (2, 2) it keeps its angle
    // and ends up 2 long.
    return NormalisedOrZero(direction * axisMultipler) * axisMultipler;
}

void WeaponRigidBodyImpulseFromContact::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(directionTransform, rigidbody);
}

}  // namespace Game::Weapons::Controls::Physics
