#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Controls::Spawn {

// Makes one of its templates at its spawn transform (or at a random point of its box or of the
// arena), optionally as the transform's child, binds the object's initialisable part to the weapon
// and tags it for the weapon with this spawner's transform as origin. It keeps what it made so that
// it can clear it (newest first) before a spawn or when it is destroyed. A mirrored spawn adds 180
// degrees to the rotation's z angle; positions are never mirrored. With `spawnOnEnable` it spawns as
// soon as it is enabled, which for a weapon's template is before the weapon has bound it.
class WeaponItemSpawner final : public engine::ComponentT<WeaponItemSpawner>, public IItemSpawner {
public:
    static constexpr const char* EmptyVariantsWarning =
        "Argument spawnObjectVariants should not be null or empty.";

    std::vector<engine::AssetRef<engine::GameObject>> spawnObjectVariants;
    // The own transform when not set.
    engine::Ref<engine::Transform> spawnTransform;
    bool ignoreTransformRotation = false;
    bool spawnAtRandomPosition = false;
    bool useSceneBounds = false;
    engine::Vector3 leftBorder;
    engine::Vector3 rightBorder;
    bool asChild = false;
    bool spawnOnEnable = true;
    bool spawnOnDestroy = false;
    bool clearBeforeSpawn = false;
    bool clearOnDestroy = false;

    WeaponItemSpawner() = default;
    WeaponItemSpawner(const WeaponItemSpawner& other);

    void OnEnable() override;
    void OnDestroy() override;

    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    // Nothing while disabled.
    engine::GameObject* Spawn(bool isRevert) override;
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) override;
    engine::GameObject* SpawnObject(engine::Transform* spawnTransform,
                                    const engine::Vector3& touchPos) override;
    engine::GameObject* Spawn(engine::Transform* launchTransform) override;
    // At (x, y, 0), not mirrored.
    engine::GameObject* Spawn(const engine::Vector2& position);
    engine::GameObject* SpawnAtContact(const engine::Vector2& contactPoint);
    // At a random position without binding the object's weapon parts.
    engine::GameObject* RandomSpawn();
    void ClearSpawnedList();

    engine::Transform& SpawnTransform();
    const std::vector<engine::Ref<engine::GameObject>>& SpawnedObjects() const { return spawnedObjects; }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    bool HasVariants() const;
    engine::Vector3 RandomPosition() const;
    engine::GameObject* PlacedSpawn(const engine::Vector3& position, bool isRevert);
    engine::GameObject* Create(const engine::Vector3& position, const engine::Quaternion& rotation,
                               bool initialize);

    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;
    engine::Ref<WeaponItem> weaponItem;
    std::shared_ptr<WeaponConfig> weaponConfig;
};

}  // namespace Game::Weapons::Controls::Spawn
