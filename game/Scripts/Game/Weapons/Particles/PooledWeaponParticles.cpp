/*
 * Plays a particle effect and schedules the return of its object to the pool. Respawn starts both,
 * and the delayed call carries the component as its id so that OnDestroy can cancel it.
 */
#include "game/Scripts/Game/Weapons/Particles/PooledWeaponParticles.h"

#include "engine/async/Tweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Particles {

void PooledWeaponParticles::Respawn(
    WeaponItem* weaponItem,
    const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&,
    const std::shared_ptr<Modules::General::HelperClasses::Pool>& pool) {
    engine::ParticleSystem* particles = targetParticleSystem.Get();
    if (particles == nullptr) {
        return;
    }
    particles->Play();
    // Both may be gone when the call runs, so the item is held by a Ref checked at that time and
    // the pool by a weak pointer, which does not keep it alive during the wait.
    engine::Ref<WeaponItem> owner(weaponItem);
    std::weak_ptr<Modules::General::HelperClasses::Pool> home = pool;
    engine::Tweens::DelayedCall(
        particles->Main().duration,
        [this, owner, home] {
            auto livePool = home.lock();
            // The tests run in order, so Restore is tried only with a live item and pool; if it
            // refuses the object, the object is destroyed too.
            if (owner.Get() == nullptr || livePool == nullptr || !livePool->Restore(&GetGameObject())) {
                engine::Object::Destroy(&GetGameObject());
            }
        },
        true)
        ->SetId(this);
}

void PooledWeaponParticles::OnDestroy() {
    engine::Tweens::Kill(this);
}

void PooledWeaponParticles::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(targetParticleSystem);
}

}  // namespace Game::Weapons::Particles
