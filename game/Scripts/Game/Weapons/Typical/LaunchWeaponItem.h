#pragma once

#include <memory>
#include <string>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// A weapon with a launcher the finger aims: releasing spawns through the item spawner at the
// launcher's pose when the limiter lets it, and reports the manipulation. Without a limiter of its
// own it takes the active one when initialised (the weapon object's own, when its template has
// one). Its touch operations accept the finger and do nothing: the launch controller drives it.
class LaunchWeaponItem final : public engine::ComponentT<LaunchWeaponItem, WeaponItem> {
public:
    engine::Ref<Controls::Spawn::IItemSpawner> itemSpawner;
    engine::Ref<ElementsLimit::WeaponItemsLimiter> limiter;
    // The launcher; the own transform when not set.
    engine::Ref<engine::Transform> launchTransform;

    LaunchWeaponItem() = default;
    LaunchWeaponItem(const LaunchWeaponItem& other);

    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override;
    // Also takes the first item spawner under the weapon.
    void Fill() override;

    virtual engine::Transform& LaunchTransform();
    // nullptr when the limiter refuses or nothing is spawned.
    virtual engine::GameObject* Spawn();

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int, const engine::Vector2&) override {}
    void EndTouch(int, const engine::Vector2&) override {}
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical
