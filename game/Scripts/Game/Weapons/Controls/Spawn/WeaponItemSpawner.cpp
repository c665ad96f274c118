/*
 * Creates weapon objects from a random variant, on request or when the spawner is enabled or
 * destroyed. The public spawn forms differ in how they choose position and rotation and in which
 * checks they make, and all the working ones end in Create. Create instantiates, parents, binds
 * and tags the object, then records it in spawnedObjects. That list is what ClearSpawnedList
 * destroys, either before a new spawn or when the spawner goes.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemSpawner.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Controls::Spawn {

// The weapon binding and the list of spawned objects are not copied, so a copy has to be
// initialized itself and never clears objects made by the original.
WeaponItemSpawner::WeaponItemSpawner(const WeaponItemSpawner& other)
    : ComponentT(other),
      spawnObjectVariants(other.spawnObjectVariants),
      spawnTransform(other.spawnTransform),
      ignoreTransformRotation(other.ignoreTransformRotation),
      spawnAtRandomPosition(other.spawnAtRandomPosition),
      useSceneBounds(other.useSceneBounds),
      leftBorder(other.leftBorder),
      rightBorder(other.rightBorder),
      asChild(other.asChild),
      spawnOnEnable(other.spawnOnEnable),
      spawnOnDestroy(other.spawnOnDestroy),
      clearBeforeSpawn(other.clearBeforeSpawn),
      clearOnDestroy(other.clearOnDestroy) {}

void WeaponItemSpawner::OnEnable() {
    // The object is bound to the weapon known at this moment, so Initialize has to come before
    // enabling if the spawned part is to receive it.
    if (spawnOnEnable) {
        Spawn(false);
    }
}

void WeaponItemSpawner::OnDestroy() {
    // Spawning takes precedence over clearing: with both flags set, clearOnDestroy is not
    // consulted and earlier objects go only if clearBeforeSpawn is set. Spawn still checks
    // Enabled(), so a disabled spawner makes nothing here.
    if (spawnOnDestroy) {
        Spawn(false);
    } else if (clearOnDestroy) {
        ClearSpawnedList();
    }
}

void WeaponItemSpawner::Initialize(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponConfig = config;
}

engine::Transform& WeaponItemSpawner::SpawnTransform() {
    engine::Transform* set = spawnTransform.Get();
    return set != nullptr ? *set : GetTransform();
}

bool WeaponItemSpawner::HasVariants() const {
    if (spawnObjectVariants.empty()) {
        engine::Log::Warning(EmptyVariantsWarning);
        return false;
    }
    return true;
}

engine::Vector3 WeaponItemSpawner::RandomPosition() const {
    if (useSceneBounds) {
        return {engine::Random::Range(Environment::SceneBounds::LeftX(), Environment::SceneBounds::RightX()),
                engine::Random::Range(Environment::SceneBounds::RoofY(), Environment::SceneBounds::FloorY()),
                0.0f};
    }
    // Each axis is drawn separately, so the point falls anywhere in the box spanned by the two
    // borders, not just on the line between them.
    return {engine::Random::Range(leftBorder.x, rightBorder.x),
            engine::Random::Range(leftBorder.y, rightBorder.y),
            engine::Random::Range(leftBorder.z, rightBorder.z)};
}

engine::GameObject* WeaponItemSpawner::Spawn(bool isRevert) {
    if (!Enabled() || !HasVariants()) {
        return nullptr;
    }
    // Only the position is random here; the rotation still comes from the spawn transform in
    // PlacedSpawn.
    return PlacedSpawn(spawnAtRandomPosition ? RandomPosition() : SpawnTransform().Position(), isRevert);
}

engine::GameObject* WeaponItemSpawner::Spawn(const engine::Vector3& position,
                                             const engine::Quaternion& rotation) {
    if (!Enabled() || !HasVariants()) {
        return nullptr;
    }
    // The caller's rotation is used as given, so ignoreTransformRotation plays no part in this
    // form.
    return Create(position, rotation, true);
}

engine::GameObject* WeaponItemSpawner::Spawn(const engine::Vector2& position) {
    if (!Enabled() || !HasVariants()) {
        return nullptr;
    }
    return PlacedSpawn(engine::Vector3(position.x, position.y, 0.0f), false);
}

// Goes straight to PlacedSpawn, so unlike the Spawn forms it also works on a disabled spawner and
// logs no warning when there are no variants.
engine::GameObject* WeaponItemSpawner::SpawnAtContact(const engine::Vector2& contactPoint) {
    return PlacedSpawn(engine::Vector3(contactPoint.x, contactPoint.y, 0.0f), false);
}

engine::GameObject* WeaponItemSpawner::RandomSpawn() {
    if (!Enabled() || !HasVariants()) {
        return nullptr;
    }
    const engine::Quaternion rotation =
        ignoreTransformRotation ? engine::Quaternion::Identity() : SpawnTransform().Rotation();
    // Passing false skips the weapon binding: the object is tagged and recorded, but its
    // initializable part is not called.
    return Create(RandomPosition(), rotation, false);
}

engine::GameObject* WeaponItemSpawner::PlacedSpawn(const engine::Vector3& position, bool isRevert) {
    engine::Quaternion rotation =
        ignoreTransformRotation ? engine::Quaternion::Identity() : SpawnTransform().Rotation();
    if (isRevert) {
        engine::Vector3 angles = rotation.EulerAngles();
        // Only z changes, so a rotation of 30 degrees about z becomes 210.
        angles.z += 180.0f;
        rotation = engine::Quaternion::Euler(angles);
    }
    return Create(position, rotation, true);
}

engine::GameObject* WeaponItemSpawner::Create(const engine::Vector3& position,
                                              const engine::Quaternion& rotation, bool initialize) {
    // Clearing comes before the checks below, so earlier objects are gone even if this spawn then
    // returns null.
    if (clearBeforeSpawn) {
        ClearSpawnedList();
    }
    // Needed for SpawnAtContact, which arrives without the HasVariants check; an empty list would
    // otherwise be indexed.
    if (spawnObjectVariants.empty()) {
        return nullptr;
    }
    const auto index =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnObjectVariants.size())));
    const std::shared_ptr<engine::GameObject> original = spawnObjectVariants[index].Get();
    // An empty variant ends the attempt with null; no other variant is tried.
    if (!original) {
        return nullptr;
    }
    engine::GameObject* made = engine::Object::Instantiate(original.get(), position, rotation);
    if (made == nullptr) {
        return nullptr;
    }
    if (asChild) {
        // The parent is the spawn transform even when the position came from elsewhere, such as a
        // contact point.
        made->GetTransform().SetParent(&SpawnTransform(), true);
    }
    if (initialize) {
        // An object without this part is kept and goes unreported. Before Initialize has run, the
        // part is called with no weapon and no config.
        if (auto* part = made->GetComponent<IWeaponItemInitializable>()) {
            part->Initialize(weaponItem.Get(), weaponConfig);
        }
    }
    Utils::WeaponInitializationUtils::AddWeaponInitializationComponents(*made, GetTransform());
    // Entries stay until ClearSpawnedList runs, including those of objects destroyed elsewhere in
    // the meantime.
    spawnedObjects.emplace_back(made);
    return made;
}

void WeaponItemSpawner::ClearSpawnedList() {
    // Goes from newest to oldest and skips references whose object is already gone.
    for (auto it = spawnedObjects.rbegin(); it != spawnedObjects.rend(); ++it) {
        if (engine::GameObject* object = it->Get()) {
            engine::Object::Destroy(object);
        }
    }
    spawnedObjects.clear();
}

// This form and the launch-transform form below throw, whereas the working forms return null when
// they cannot make an object, so a null check does not cover them.
engine::GameObject* WeaponItemSpawner::SpawnObject(engine::Transform*, const engine::Vector3&) {
    throw engine::NotImplementedException();
}

engine::GameObject* WeaponItemSpawner::Spawn(engine::Transform*) {
    throw engine::NotImplementedException();
}

void WeaponItemSpawner::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(spawnTransform);
}

}  // namespace Game::Weapons::Controls::Spawn
