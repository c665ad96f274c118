/*
 * Spawns one object per launch at a given point and remembers it. Fill finds the spawner,
 * Initialize passes it the weapon and config, and Launch asks it for an object, adding what it
 * gets to the list SpawnedObjects returns. A missing limiter means no limit, while a missing
 * spawner means no launch at all.
 */
#include "game/Scripts/Game/Weapons/Typical/TrajectoryWeaponItem.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical {

// The list of made objects stays with the source; a copy starts with none.
TrajectoryWeaponItem::TrajectoryWeaponItem(const TrajectoryWeaponItem& other)
    : ComponentT(other),
      trajectoryDrawer(other.trajectoryDrawer),
      limiter(other.limiter),
      itemSpawner(other.itemSpawner) {}

void TrajectoryWeaponItem::Initialize(const std::string& weaponId,
                                      const std::shared_ptr<WeaponConfig>& config) {
    WeaponItem::Initialize(weaponId, config);
    if (auto* spawner = itemSpawner.Get()) {
        spawner->Initialize(this, config);
    }
}

void TrajectoryWeaponItem::Fill() {
    WeaponItem::Fill();
    itemSpawner = GetGameObject().GetComponentInChildren<Controls::Spawn::IItemSpawner>(true);
    if (!trajectoryDrawer) {
        trajectoryDrawer =
            GetGameObject().GetComponentInChildren<Touch::TouchTurret::WeaponTrajectoryDrawerByTouch>(true);
    }
}

engine::GameObject* TrajectoryWeaponItem::Launch(const engine::Vector3& touchPoint) {
    if (const auto* limit = limiter.Get(); limit != nullptr && limit->IsLimitPassed()) {
        return nullptr;
    }
    auto* spawner = itemSpawner.Get();
    if (spawner == nullptr) {
        return nullptr;
    }
    engine::GameObject* made = spawner->Spawn(touchPoint, engine::Quaternion::Identity());
    if (made != nullptr) {
        spawnedObjects.emplace_back(made);
    }
    // The start is reported even when the spawner returned nothing. A made object is listed first,
    // so a listener already finds it in SpawnedObjects.
    OnWeaponManipulationStarted.Invoke(true, false);
    return made;
}

void TrajectoryWeaponItem::ListRefs(engine::RefVisitor& refs) {
    WeaponItem::ListRefs(refs);
    refs(trajectoryDrawer);
    refs(limiter);
    refs(itemSpawner);
}

}  // namespace Game::Weapons::Typical
