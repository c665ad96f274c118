/*
 * Spawns a run of template copies once its piece is deactivated. OnDeactivation starts the run,
 * SpawnFrom paces it, and SpawnOne makes, binds, tags and announces a single copy. With a delay,
 * the run lives on as one pending tween at a time, filed under the spawner's own id so that it can
 * be cancelled. Initialize should come first, since copies receive whatever weapon and config are
 * stored at that moment.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponDeactivationItemsSpawner.h"

#include "engine/async/Tweens.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Controls::Spawn {

// The weapon, its config and the event listeners are left out, so a copied spawner needs its own
// Initialize and its own subscriptions.
WeaponDeactivationItemsSpawner::WeaponDeactivationItemsSpawner(const WeaponDeactivationItemsSpawner& other)
    : ComponentT(other),
      spawnTemplate(other.spawnTemplate),
      spawnTransform(other.spawnTransform),
      asChild(other.asChild),
      inheriteRotation(other.inheriteRotation),
      templatesAmount(other.templatesAmount),
      spawnDelay(other.spawnDelay) {}

void WeaponDeactivationItemsSpawner::OnDestroy() {
    StopRoutine();
}

void WeaponDeactivationItemsSpawner::Initialize(WeaponItem* item,
                                                const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponConfig = config;
}

engine::Transform& WeaponDeactivationItemsSpawner::SpawnTransform() {
    engine::Transform* set = spawnTransform.Get();
    return set != nullptr ? *set : GetTransform();
}

void WeaponDeactivationItemsSpawner::OnDeactivation() {
    if (!spawnTemplate) {
        return;
    }
    // Cancels the call left pending by an earlier run; otherwise both runs would go on making
    // copies.
    StopRoutine();
    SpawnFrom(0);
}

void WeaponDeactivationItemsSpawner::SpawnFrom(int index) {
    for (int i = index; i < templatesAmount; ++i) {
        SpawnOne();
        // Nothing is scheduled after the last copy, and without a delay the loop makes them all in
        // this one call.
        if (spawnDelay > 0.0f && i + 1 < templatesAmount) {
            // The callback holds a bare this, which is why OnDestroy must kill it by id. For three
            // copies with a delay of 0.5, SpawnFrom runs with 0, 1 and 2, at 0, 0.5 and 1 second.
            engine::Tweens::DelayedCall(spawnDelay, [this, next = i + 1] {
                SpawnFrom(next);
            })->SetId(engine::TweenId(this));
            return;
        }
    }
}

void WeaponDeactivationItemsSpawner::SpawnOne() {
    // The local shared pointer keeps the template alive while it is being copied.
    const std::shared_ptr<engine::GameObject> original = spawnTemplate.Get();
    if (!original) {
        return;
    }
    engine::Transform& at = SpawnTransform();
    // As a child the copy is made without an explicit pose, so inheriteRotation has no effect in
    // that branch.
    engine::GameObject* made =
        asChild
            ? engine::Object::Instantiate(original.get(), &at)
            : engine::Object::Instantiate(original.get(), at.Position(),
                                          inheriteRotation ? at.Rotation() : engine::Quaternion::Identity());
    if (made == nullptr) {
        return;
    }
    if (auto* part = made->GetComponent<IWeaponItemInitializable>()) {
        part->Initialize(weaponItem.Get(), weaponConfig);
    } else {
        engine::Log::Error(engine::Format(NoInitializableMessage, made->Name()));
    }
    // The origin passed on is the spawner's own transform, even when spawnTransform placed the
    // copy elsewhere.
    Utils::WeaponInitializationUtils::AddWeaponInitializationComponents(*made, GetTransform());
    // Raised last, so listeners receive a copy that has already been bound and tagged.
    OnSpawn.Invoke(made);
    OnSpawnSceneObject.Invoke(this, made);
}

void WeaponDeactivationItemsSpawner::StopRoutine() {
    engine::Tweens::Kill(engine::TweenId(this));
}

void WeaponDeactivationItemsSpawner::ListRefs(engine::RefVisitor& refs) {
    DeactivationHandler::ListRefs(refs);
    refs(spawnTransform);
    refs(weaponItem);
}

}  // namespace Game::Weapons::Controls::Spawn
