/*
 * Passes solid contacts to the Enter and Exit rules of the base class and raises an event only
 * when those report a change between outside and inside.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/Detection/WeaponTobbleCollisionDetection.h"

#include "engine/physics2d/Collider2D.h"

namespace Game::Weapons::TobbleManipulation {

void WeaponTobbleCollisionDetection::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Collider() is the other side of the contact (docs/physics2d.md).
    engine::Collider2D* other = collision.Collider();
    // Enter records the touching part even when it returns false, so it has to be called for
    // contacts that raise no event too.
    if (other == nullptr || !Enter(*other)) {
        return;
    }
    // A collision without contact points still raises the event, with a default-constructed point.
    CollisionEnteredEvent.Invoke(collision.ContactCount() > 0 ? collision.GetContact(0)
                                                              : engine::ContactPoint2D());
}

void WeaponTobbleCollisionDetection::OnCollisionExit2D(const engine::Collision2D& collision) {
    engine::Collider2D* other = collision.Collider();
    if (other == nullptr || !Exit(*other)) {
        return;
    }
    CollisionExitedEvent.Invoke(other);
}

void WeaponTobbleCollisionDetection::ListRefs(engine::RefVisitor& refs) {
    WeaponTobbleContactDetection::ListRefs(refs);
    CollisionEnteredEvent.ListRefs(refs);
    CollisionExitedEvent.ListRefs(refs);
}

}  // namespace Game::Weapons::TobbleManipulation
