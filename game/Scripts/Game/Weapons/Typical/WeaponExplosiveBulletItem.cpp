/*
 * Ties the explosion to the bullet's removal: the start subscribes to both removal events of a
 * bullet destroyer, either one begins the inherited explosion sequence, and cleanup unsubscribes
 * before the inherited cleanup runs.
 */
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveBulletItem.h"

namespace Game::Weapons::Typical {

void WeaponExplosiveBulletItem::Start() {
    // Any other kind of destroyer fails this cast, and the item then explodes only in the
    // inherited ways.
    auto* bullet = dynamic_cast<::Common::Destroyer::WeaponBulletDestroyer*>(destroyer.Get());
    if (bullet == nullptr) {
        return;
    }
    bulletDestroyer = bullet;
    bullet->OnDestroyedByCollision.Add(this, &WeaponExplosiveBulletItem::OnBulletRemoved);
    bullet->OnDestroyedAfterRicochet.Add(this, &WeaponExplosiveBulletItem::OnBulletRemoved);
}

void WeaponExplosiveBulletItem::OnBulletRemoved(const engine::Collision2D& /*collision*/) {
    Explode();
}

void WeaponExplosiveBulletItem::CleanUp() {
    if (auto* bullet = bulletDestroyer.Get()) {
        bullet->OnDestroyedByCollision.Remove(this, &WeaponExplosiveBulletItem::OnBulletRemoved);
        bullet->OnDestroyedAfterRicochet.Remove(this, &WeaponExplosiveBulletItem::OnBulletRemoved);
    }
    // Cleanup can be called more than once; with the reference cleared, a later call skips the
    // removal.
    bulletDestroyer = nullptr;
    WeaponExplosiveItem::CleanUp();
}

void WeaponExplosiveBulletItem::ListRefs(engine::RefVisitor& refs) {
    WeaponExplosiveItem::ListRefs(refs);
    refs(bulletDestroyer);
}

}  // namespace Game::Weapons::Typical
