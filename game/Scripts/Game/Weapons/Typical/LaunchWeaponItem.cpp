/*
 * Launches objects from a weapon at its launcher's pose. Fill finds the spawner, and Initialize
 * binds it and settles the limiter, so both come before Spawn, which asks the limiter, has the
 * spawner make the object and raises the manipulation event.
 */
#include "game/Scripts/Game/Weapons/Typical/LaunchWeaponItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical {

LaunchWeaponItem::LaunchWeaponItem(const LaunchWeaponItem& other)
    : ComponentT(other),
      itemSpawner(other.itemSpawner),
      limiter(other.limiter),
      launchTransform(other.launchTransform) {}

void LaunchWeaponItem::Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) {
    WeaponItem::Initialize(weaponId, config);
    if (auto* spawner = itemSpawner.Get()) {
        spawner->Initialize(this, config);
    }
    // A limiter set in advance wins; the active one is only a fallback, and Spawn has no limit if
    // that is missing too.
    if (!limiter) {
        limiter = ElementsLimit::WeaponItemsLimiter::Active();
    }
}

void LaunchWeaponItem::Fill() {
    WeaponItem::Fill();
    itemSpawner = GetGameObject().GetComponentInChildren<Controls::Spawn::IItemSpawner>(true);
}

engine::Transform& LaunchWeaponItem::LaunchTransform() {
    engine::Transform* set = launchTransform.Get();
    return set != nullptr ? *set : GetTransform();
}

engine::GameObject* LaunchWeaponItem::Spawn() {
    if (const auto* limit = limiter.Get(); limit != nullptr && limit->IsLimitPassed()) {
        return nullptr;
    }
    auto* spawner = itemSpawner.Get();
    if (spawner == nullptr) {
        return nullptr;
    }
    engine::Transform& launcher = LaunchTransform();
    engine::GameObject* made = spawner->Spawn(launcher.Position(), launcher.Rotation());
    // Reached only once the spawner was asked, so a refusal by the limiter or a missing spawner
    // raises nothing.
    OnWeaponManipulationStarted.Invoke(true, false);
    return made;
}

Common::Touch::ITouchHandler* LaunchWeaponItem::StartTouch(int, const engine::Vector2&) {
    return this;
}

void LaunchWeaponItem::ListRefs(engine::RefVisitor& refs) {
    WeaponItem::ListRefs(refs);
    refs(itemSpawner);
    refs(limiter);
    refs(launchTransform);
}

}  // namespace Game::Weapons::Typical
