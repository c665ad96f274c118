/*
 * Borrows an effect object from the weapon's pool, poses and plays it, then schedules its return.
 * Init has to come before Launch, because it supplies the pool; with no pool or no template,
 * Launch does nothing. The delayed return captures its own handles and none of the launcher's
 * members, so it does not depend on the launcher still existing.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/PoolParticlesLauncher.h"

#include "engine/async/Tweens.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"

namespace Game::Weapons::Typical::Launchers {

void PoolParticlesLauncher::Init(WeaponItem* item, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) {
    weaponItem = item;
    effectsPool = item != nullptr ? item->EffectsPool() : nullptr;
}

void PoolParticlesLauncher::Launch(bool /*isRevert*/) {
    const std::shared_ptr<engine::GameObject> original = effectTemplate.Get();
    if (original == nullptr || effectsPool == nullptr) {
        return;
    }
    engine::GameObject* effect = effectsPool->TakeSceneObject(original.get());
    if (effect == nullptr) {
        return;
    }
    engine::Transform& transform = effect->GetTransform();
    // The parent is only borrowed to turn the local pose into a world pose; after the detach the
    // effect no longer follows it. With no positioning transform, the local values serve as world
    // values.
    transform.SetParent(positioningTransform.Get(), false);
    transform.SetLocalPositionAndRotation(initLocalPosition, engine::Quaternion::Euler(initLocalRotation));
    transform.SetParent(nullptr, true);
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    // An object without a particle system keeps a delay of zero.
    float duration = 0.0f;
    if (particles != nullptr) {
        particles->Play();
        duration = particles->Main().duration;
    }
    engine::Ref<engine::GameObject> taken(effect);
    engine::Ref<WeaponItem> owner = weaponItem;
    // A weak pointer keeps the pending call from prolonging the pool's life.
    std::weak_ptr<WeaponItem::Pool> pool = effectsPool;
    engine::Tweens::DelayedCall(
        duration,
        [taken, owner, pool] {
            engine::GameObject* object = taken.Get();
            if (object == nullptr) {
                return;  // cleared with its pool
            }
            auto livePool = pool.lock();
            // The null test comes before Restore, and an object that Restore turns down is
            // destroyed as well.
            if (owner.Get() == nullptr || livePool == nullptr || !livePool->Restore(object)) {
                engine::Object::Destroy(object);
            }
        },
        true);
}

void PoolParticlesLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(positioningTransform);
}

}  // namespace Game::Weapons::Typical::Launchers
