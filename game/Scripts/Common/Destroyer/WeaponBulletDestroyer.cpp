/*
 * Ends a bullet's life by one of two routes chosen by moveToPool: Remove sends it to MoveToPool or
 * to the base's ImmediatelyDestroyObject. A pooled bullet is timed by moveToPoolTween, which Init
 * restarts for each new flight, and an unpooled one by the base's delayed future started in Awake.
 * OnDestroy stops both.
 */
#include "game/Scripts/Common/Destroyer/WeaponBulletDestroyer.h"

#include <utility>

#include "engine/async/Tweens.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Common::Destroyer {

namespace {

bool OnLayer(const engine::Collider2D* collider, int layer) {
    return collider != nullptr && collider->GetGameObject().Layer() == layer;
}

}  // namespace

void WeaponBulletDestroyer::Awake() {
    if (!moveToPool) {
        DestroySceneObject(Callback());
    } else {
        ArmLifetime();
    }
}

void WeaponBulletDestroyer::OnDestroy() {
    KillLifetime();
    BaseSceneObjectDestroyer::OnDestroy();
}

void WeaponBulletDestroyer::Init(std::shared_ptr<Modules::General::HelperClasses::Pool> pool) {
    bulletsPool = std::move(pool);
    if (moveToPool) {
        // Awake may already have armed a timer for a pooled bullet; ArmLifetime kills that one
        // first, so a single timer runs.
        ArmLifetime();
    }
}

void WeaponBulletDestroyer::CollisionEnter2D(const engine::Collision2D& collision) {
    // Collider() is the other side, OtherCollider() the bullet's own (docs/physics2d.md).
    const engine::Collider2D* other = collision.Collider();
    const int tobbleLayer = engine::LayerMask::NameToLayer(LayerName);
    const bool masked = other != nullptr && immediatelyDestroyMask.Contains(other->GetGameObject().Layer());
    const bool character = OnLayer(other, tobbleLayer) || OnLayer(collision.OtherCollider(), tobbleLayer);
    // Off a surface that is not masked, a ricocheting bullet flies on, while one not in ricochet
    // is removed; the character or a masked layer removes both.
    if (masked || character || !inRicochet) {
        Remove();
        // Raised after the removal, so a pooled bullet has already been through MoveToPool when
        // the handlers run.
        OnDestroyedByCollision.Invoke(collision);
    }
}

void WeaponBulletDestroyer::DestroyAfterRicochet(const engine::Collision2D& collision) {
    Remove();
    OnDestroyedAfterRicochet.Invoke(collision);
}

void WeaponBulletDestroyer::MoveToPool() {
    auto characterService = Game::GameServices::GameServicesHub::CharacterService();
    engine::GameObject* bullet = &GetGameObject();
    if (characterService != nullptr &&
        (characterService->IsKilled() || characterService->IsFatalityPlaying())) {
        KillLifetime();
        // Out of the pool's working list first, so the pool never hands out or counts a destroyed bullet.
        if (bulletsPool != nullptr) {
            bulletsPool->Restore(bullet);
        }
        engine::Object::Destroy(bullet);
        return;
    }
    KillLifetime();
    if (bulletsPool != nullptr) {
        bulletsPool->Restore(bullet);
    }
}

void WeaponBulletDestroyer::ArmLifetime() {
    KillLifetime();
    moveToPoolTween = engine::Tweens::DelayedCall(
        delay, [this] { MoveToPool(); }, true);
}

void WeaponBulletDestroyer::KillLifetime() {
    if (moveToPoolTween) {
        // MoveToPool can run inside this tween's own callback; the local holds the tween until
        // Kill returns, and the field is already empty by then.
        const engine::TweenPtr tween = std::move(moveToPoolTween);
        moveToPoolTween.reset();
        tween->Kill();
    }
}

void WeaponBulletDestroyer::Remove() {
    if (moveToPool) {
        MoveToPool();
    } else {
        ImmediatelyDestroyObject();
    }
}

}  // namespace Common::Destroyer
