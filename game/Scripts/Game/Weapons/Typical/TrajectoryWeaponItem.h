#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryDrawerByTouch.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// A weapon whose finger draws a path: on release its item spawner makes one object at the point
// where the touch began, unrotated (the object follows the drawn row by itself). It keeps every
// object it made (dead entries read as gone) and reports each launch. Its touch operations raise
// NotImplementedException: the trajectory controller drives it.
class TrajectoryWeaponItem final : public engine::ComponentT<TrajectoryWeaponItem, WeaponItem> {
public:
    engine::Ref<Touch::TouchTurret::WeaponTrajectoryDrawerByTouch> trajectoryDrawer;
    engine::Ref<ElementsLimit::WeaponItemsLimiter> limiter;
    engine::Ref<Controls::Spawn::IItemSpawner> itemSpawner;

    TrajectoryWeaponItem() = default;
    TrajectoryWeaponItem(const TrajectoryWeaponItem& other);

    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override;
    // Also takes the first item spawner and the first drawn row under the weapon.
    void Fill() override;

    Touch::TouchTurret::WeaponTrajectoryDrawerByTouch* TrajectoryDrawer() const {
        return trajectoryDrawer.Get();
    }
    void TrajectoryDrawer(Touch::TouchTurret::WeaponTrajectoryDrawerByTouch* drawer) {
        trajectoryDrawer = engine::Ref<Touch::TouchTurret::WeaponTrajectoryDrawerByTouch>(drawer);
    }
    // nullptr when the limiter refuses or nothing is spawned.
    virtual engine::GameObject* Launch(const engine::Vector3& touchPoint);
    const std::vector<engine::Ref<engine::GameObject>>& SpawnedObjects() const { return spawnedObjects; }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;
};

}  // namespace Game::Weapons::Typical
