#pragma once

#include <deque>

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemsLauncherFromTouch.h"

namespace Game::Weapons::Controls::Spawn {

// Caps the items a launcher has out at `maxSpawnedItemsCount`: at the cap the oldest is destroyed
// before the new one joins. Items destroyed elsewhere keep their place until they reach the front.
class LimitedItemsLauncher final : public engine::ComponentT<LimitedItemsLauncher> {
public:
    LimitedItemsLauncher() = default;
    LimitedItemsLauncher(const LimitedItemsLauncher& other)
        : engine::ComponentT<LimitedItemsLauncher>(other),
          maxSpawnedItemsCount(other.maxSpawnedItemsCount),
          weaponItemsLauncherFromTouch(other.weaponItemsLauncherFromTouch) {}

    void Start() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        refs(weaponItemsLauncherFromTouch);
    }

    void CheckAmount_OnItemSpawn(engine::GameObject* item);
    std::size_t QueuedCount() const noexcept { return spawnList.size(); }

    int maxSpawnedItemsCount = 0;
    engine::Ref<WeaponItemsLauncherFromTouch> weaponItemsLauncherFromTouch;

private:
    std::deque<engine::Ref<engine::GameObject>> spawnList;
    bool listening = false;
};

}  // namespace Game::Weapons::Controls::Spawn
