#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::Weapons {
class WeaponItem;
}

namespace Game::Weapons::Controls::Spawn {

// How weapon items create the objects they throw, drop, place or shoot. Each spawner implements the
// forms its kind supports; the others raise NotImplementedException. The made object is tagged for
// the weapon (its identifier and trash-bin element, with the spawner's transform as origin).
class IItemSpawner {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    virtual ~IItemSpawner() = default;

    virtual void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) = 0;
    // At the spawner's own place; turned by 180 degrees about z when isRevert.
    virtual engine::GameObject* Spawn(bool isRevert) = 0;
    virtual engine::GameObject* Spawn(const engine::Vector3& position,
                                      const engine::Quaternion& rotation) = 0;
    virtual engine::GameObject* SpawnObject(engine::Transform* spawnTransform,
                                            const engine::Vector3& touchPos) = 0;
    virtual engine::GameObject* Spawn(engine::Transform* launchTransform) = 0;
};

}  // namespace Game::Weapons::Controls::Spawn
