#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical::Launchers {

// Places one object from its template: at a set position (no parent), or at a transform with its
// rotation (unless ignored) and optionally under it; turned by 180 degrees when mirrored. With
// `usePool` the object comes from the weapon's effects pool and, when it is a pooled weapon item, is
// bound again to the weapon.
class SpawnRotatedObjectLauncher final : public LauncherBase {
public:
    engine::AssetRef<engine::GameObject> spawnTemplate;
    engine::Ref<engine::Transform> transformToSpawn;
    bool isChild = false;
    bool isIgnoreRotation = false;
    engine::Vector3 spawnPosition;
    bool spawnByPosition = false;
    bool usePool = false;

    SpawnRotatedObjectLauncher() = default;
    SpawnRotatedObjectLauncher(const SpawnRotatedObjectLauncher& other);

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<SpawnRotatedObjectLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

    void SetContactTransform(engine::Transform* transform) { transformToSpawn = transform; }
    void SetContactPosition(const engine::Vector3& position) { spawnPosition = position; }
    engine::GameObject* SpawnedObject() const { return spawnedObject.Get(); }

private:
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                              engine::Transform* parent);

    WeaponItem* weaponItem = nullptr;
    std::shared_ptr<WeaponConfig> weaponConfig;
    std::shared_ptr<WeaponItem::Pool> effectsPool;
    engine::Ref<engine::GameObject> spawnedObject;
};

}  // namespace Game::Weapons::Typical::Launchers
