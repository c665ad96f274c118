/*
 * Contacts and the default list share one path, IgnoreCollision, which turns off each live own
 * collider against the target and records the target. Contact callbacks get there only through the
 * layer mask; the default list bypasses it. Restore walks the records to undo the ignoring, then
 * empties them.
 */
#include "game/Scripts/Common/Physics2D/Collision2DDisabler.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"

namespace Common::Physics2D {

void Collision2DDisabler::Start() {
    IgnoreDefaultColliders();
}

void Collision2DDisabler::IgnoreDefaultColliders() {
    for (const auto& collider : defaultIgnoredColliders) {
        IgnoreCollision(collider.Get());
    }
}

void Collision2DDisabler::IgnoreCollision(engine::Collider2D* target) {
    if (target == nullptr) {
        return;
    }
    for (const auto& own : colliders) {
        if (own) {
            engine::Physics2D::IgnoreCollision(own.Get(), target, true);
            ignoredColliders.emplace_back(target);
        }
    }
}

void Collision2DDisabler::IgnoreColllisionByMask(engine::Collider2D* target) {
    if (target != nullptr && ignoreCollisionMask.Contains(target->GetGameObject().Layer())) {
        IgnoreCollision(target);
    }
}

void Collision2DDisabler::Restore() {
    // With 2 own colliders a target has 2 entries, so its pairs are switched back twice, to the
    // same state.
    for (const auto& ignored : ignoredColliders) {
        for (const auto& own : colliders) {
            if (ignored && own) {
                engine::Physics2D::IgnoreCollision(own.Get(), ignored.Get(), false);
            }
        }
    }
    ignoredColliders.clear();
}

void Collision2DDisabler::CollisionEnter2D(const engine::Collision2D& collision) {
    // The relays call receivers without testing whether they are enabled, so a disabled component
    // has to turn contacts away here.
    if (Enabled()) {
        IgnoreColllisionByMask(collision.Collider());
    }
}

void Collision2DDisabler::TriggerEnter2D(engine::Collider2D& other, engine::Collider2D*) {
    if (Enabled()) {
        IgnoreColllisionByMask(&other);
    }
}

void Collision2DDisabler::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(colliders, defaultIgnoredColliders, ignoredColliders);
}

}  // namespace Common::Physics2D
