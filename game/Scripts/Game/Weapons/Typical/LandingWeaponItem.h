#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// A weapon that drops objects at its spawn points or at the finger: it spawns through its item
// spawner when the limiter lets it and keeps every object it made (the list is never pruned; dead
// entries read as gone). It reports nothing. Its touch operations raise NotImplementedException:
// the landing controller drives it.
class LandingWeaponItem final : public engine::ComponentT<LandingWeaponItem, WeaponItem> {
public:
    engine::Ref<Controls::Spawn::IItemSpawner> itemSpawner;
    engine::Ref<ElementsLimit::WeaponItemsLimiter> limiter;
    std::vector<engine::Ref<engine::Transform>> spawnTransforms;

    LandingWeaponItem() = default;
    LandingWeaponItem(const LandingWeaponItem& other);

    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override;
    // Also takes the first item spawner under the weapon.
    void Fill() override;

    virtual ElementsLimit::WeaponItemsLimiter* Limiter() const { return limiter.Get(); }
    virtual const std::vector<engine::Ref<engine::Transform>>& SpawnTransforms() const {
        return spawnTransforms;
    }
    // nullptr when the limiter refuses or nothing is spawned.
    engine::GameObject* Spawn(engine::Transform* spawnTransform, const engine::Vector3& touchPoint);
    const std::vector<engine::Ref<engine::GameObject>>& SpawnedObjects() const { return spawnedObjs; }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::vector<engine::Ref<engine::GameObject>> spawnedObjs;
};

}  // namespace Game::Weapons::Typical
