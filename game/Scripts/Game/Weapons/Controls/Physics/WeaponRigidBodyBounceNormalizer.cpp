/*
 * Reacts to the start of a collision: the other collider's layer goes to Touched, which checks it
 * against the mask and may replace the body's vertical speed.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyBounceNormalizer.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Controls::Physics {

void WeaponRigidBodyBounceNormalizer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (const engine::Collider2D* other = collision.Collider()) {
        Touched(other->GetGameObject().Layer());
    }
}

void WeaponRigidBodyBounceNormalizer::Touched(int layer) {
    engine::Rigidbody2D* body = rigidbody2D.Get();
    if (body == nullptr || !Mask.Contains(layer)) {
        return;
    }
    const engine::Vector2 velocity = body->Velocity();
    // The whole speed counts, not just the fall. With the defaults (2, -1), about 2.24 long,
    // becomes (2, 0.3), while (3, -1), about 3.16 long, is left alone.
    if (velocity.Magnitude() < minSpeedValue) {
        body->SetVelocity(engine::Vector2(velocity.x, speedAfterNormalization));
    }
}

void WeaponRigidBodyBounceNormalizer::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(rigidbody2D);
}

}  // namespace Game::Weapons::Controls::Physics
