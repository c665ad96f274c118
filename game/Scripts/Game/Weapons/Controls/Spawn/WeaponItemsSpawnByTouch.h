#pragma once

#include <memory>
#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"

namespace Game::Weapons::Controls::Spawn {

enum class SpawnModes { InOrder = 0, Random = 1, RandomNoRepeat = 2 };

// Makes a weapon's objects where the finger touches: at a spawn transform's position plus the touch
// point, with its rotation (as its child when asChild), or at a given pose. Templates come in order,
// at random, or at random without repeating the last one (only while spawnCount is above 0). The
// object is tagged for the weapon and its weapon parts are bound to the item and record (at a touch
// every initialisable part of the object and its children; at a pose the object's own one, and
// "Not available IWeaponItemInitializable on <name>" is logged when it has none).
class WeaponItemsSpawnByTouch final : public engine::ComponentT<WeaponItemsSpawnByTouch>,
                                      public IItemSpawner {
public:
    static constexpr const char* NoInitializableMessage = "Not available IWeaponItemInitializable on {0}";

    SpawnModes spawnMode = SpawnModes::InOrder;
    std::vector<engine::AssetRef<engine::GameObject>> spawnObjects;
    // The object's own transform and its descendants' when empty (filled when it wakes).
    std::vector<engine::Ref<engine::Transform>> spawnTransforms;
    bool asChild = false;
    int spawnCount = 0;
    int spawnIndex = 0;

    WeaponItemsSpawnByTouch() = default;
    WeaponItemsSpawnByTouch(const WeaponItemsSpawnByTouch& other);

    void Awake() override;
    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    engine::GameObject* Spawn(bool isRevert) override;
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) override;
    engine::GameObject* SpawnObject(engine::Transform* spawnTransform,
                                    const engine::Vector3& touchPos) override;
    engine::GameObject* Spawn(engine::Transform* launchTransform) override;
    // The next template's index by the mode; -1 without templates.
    int GetTemplateIndex();

    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::GameObject* Make(const engine::Vector3& position, const engine::Quaternion& rotation,
                             engine::Transform* parent, bool wholeTree);

    WeaponItem* weaponItem = nullptr;
    std::shared_ptr<WeaponConfig> weaponConfig;
};

}  // namespace Game::Weapons::Controls::Spawn
