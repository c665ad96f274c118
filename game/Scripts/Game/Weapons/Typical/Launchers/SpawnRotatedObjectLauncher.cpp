/*
 * Each launch settles a position, a rotation and a parent, and Spawn turns them into an object,
 * either a new instance of the template or one taken from the effects pool. Init supplies the
 * weapon, its record and the pool, which only the pooled path uses. The result is kept in
 * spawnedObject, so a caller runs Launch first and then reads SpawnedObject(), which is null when
 * nothing could be placed.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/SpawnRotatedObjectLauncher.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/Scripts/Game/Weapons/Particles/IPooledWeaponItem.h"

namespace Game::Weapons::Typical::Launchers {

// Copies the settings only. The weapon, record, pool and last spawned object start out null, so a
// clone needs its own Init before it can use the pool.
SpawnRotatedObjectLauncher::SpawnRotatedObjectLauncher(const SpawnRotatedObjectLauncher& other)
    : LauncherBase(other),
      spawnTemplate(other.spawnTemplate),
      transformToSpawn(other.transformToSpawn),
      isChild(other.isChild),
      isIgnoreRotation(other.isIgnoreRotation),
      spawnPosition(other.spawnPosition),
      spawnByPosition(other.spawnByPosition),
      usePool(other.usePool) {}

void SpawnRotatedObjectLauncher::Init(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponConfig = config;
    // A null item leaves the pool null, and Spawn then instantiates even with usePool set.
    effectsPool = item != nullptr ? item->EffectsPool() : nullptr;
}

void SpawnRotatedObjectLauncher::Launch(bool isRevert) {
    if (spawnByPosition) {
        spawnedObject = Spawn(spawnPosition, engine::Quaternion::EulerZ(isRevert ? 180.0f : 0.0f), nullptr);
        return;
    }
    engine::Transform* at = transformToSpawn.Get();
    if (at == nullptr) {
        // Clears the result of an earlier launch, so that callers don't take the old object for a
        // new one.
        spawnedObject = nullptr;
        return;
    }
    engine::Quaternion rotation = engine::Quaternion::Identity();
    if (!isIgnoreRotation) {
        engine::Vector3 angles = at->EulerAngles();
        if (isRevert) {
            // Only z is turned: a transform at z = 30 gives 210 when mirrored, while x and y stay
            // as they are.
            angles.z += 180.0f;
        }
        rotation = engine::Quaternion::Euler(angles);
    } else if (isRevert) {
        // Ignoring the rotation drops the transform's angles but not the mirroring.
        rotation = engine::Quaternion::EulerZ(180.0f);
    }
    spawnedObject = Spawn(at->Position(), rotation, isChild ? at : nullptr);
}

engine::GameObject* SpawnRotatedObjectLauncher::Spawn(const engine::Vector3& position,
                                                      const engine::Quaternion& rotation,
                                                      engine::Transform* parent) {
    const std::shared_ptr<engine::GameObject> original = spawnTemplate.Get();
    if (original == nullptr) {
        return nullptr;
    }
    if (!usePool || effectsPool == nullptr) {
        engine::GameObject* made = engine::Object::Instantiate(original.get(), position, rotation);
        if (parent != nullptr) {
            made->GetTransform().SetParent(parent, true);
        }
        return made;
    }
    engine::GameObject* taken = effectsPool->TakeSceneObject(original.get());
    if (taken == nullptr) {
        return nullptr;
    }
    taken->GetTransform().SetPositionAndRotation(position, rotation);
    if (parent != nullptr) {
        taken->GetTransform().SetParent(parent, true);
    }
    // A pooled object may come back from earlier use, so its pooled components get the current
    // weapon, record and pool. This comes after placing and parenting, so Respawn runs with the
    // object already at its new place. Freshly instantiated objects skip this step.
    for (auto* pooled : taken->GetComponents<Particles::IPooledWeaponItem>()) {
        pooled->Respawn(weaponItem, weaponConfig, effectsPool);
    }
    return taken;
}

void SpawnRotatedObjectLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(transformToSpawn);
}

}  // namespace Game::Weapons::Typical::Launchers
