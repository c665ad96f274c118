/*
 * Spawns objects for a weapon through an item spawner and remembers each one made. Fill finds the
 * spawner, Initialize binds it to the weapon, and Spawn then uses it if the limiter agrees.
 */
#include "game/Scripts/Game/Weapons/Typical/LandingWeaponItem.h"

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical {

// The list of spawned objects is left out, so a copy starts with none.
LandingWeaponItem::LandingWeaponItem(const LandingWeaponItem& other)
    : ComponentT(other),
      itemSpawner(other.itemSpawner),
      limiter(other.limiter),
      spawnTransforms(other.spawnTransforms) {}

void LandingWeaponItem::Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) {
    WeaponItem::Initialize(weaponId, config);
    if (auto* spawner = itemSpawner.Get()) {
        spawner->Initialize(this, config);
    }
}

void LandingWeaponItem::Fill() {
    WeaponItem::Fill();
    itemSpawner = GetGameObject().GetComponentInChildren<Controls::Spawn::IItemSpawner>(true);
}

engine::GameObject* LandingWeaponItem::Spawn(engine::Transform* spawnTransform,
                                             const engine::Vector3& touchPoint) {
    // Without a limiter nothing here restricts spawning.
    if (const auto* limit = limiter.Get(); limit != nullptr && limit->IsLimitPassed()) {
        return nullptr;
    }
    auto* spawner = itemSpawner.Get();
    engine::GameObject* made =
        spawner != nullptr ? spawner->SpawnObject(spawnTransform, touchPoint) : nullptr;
    // A failed spawn adds no entry, so the list holds only objects that were made.
    if (made != nullptr) {
        spawnedObjs.emplace_back(made);
    }
    return made;
}

void LandingWeaponItem::ListRefs(engine::RefVisitor& refs) {
    WeaponItem::ListRefs(refs);
    refs(itemSpawner);
    refs(limiter);
    for (auto& at : spawnTransforms) {
        refs(at);
    }
}

}  // namespace Game::Weapons::Typical
