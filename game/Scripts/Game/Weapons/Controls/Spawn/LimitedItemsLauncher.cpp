/*
 * Listens to a launcher's spawn event and keeps its items in a queue, oldest at the front. Start
 * subscribes, each spawn then passes through CheckAmount_OnItemSpawn, and OnDestroy unsubscribes.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/LimitedItemsLauncher.h"

#include "engine/scene/Object.h"

namespace Game::Weapons::Controls::Spawn {

void LimitedItemsLauncher::Start() {
    spawnList.clear();
    if (!weaponItemsLauncherFromTouch) {
        weaponItemsLauncherFromTouch = GetGameObject().GetComponent<WeaponItemsLauncherFromTouch>();
    }
    if (WeaponItemsLauncherFromTouch* launcher = weaponItemsLauncherFromTouch.Get()) {
        launcher->onItemSpawn.Add(this, &LimitedItemsLauncher::CheckAmount_OnItemSpawn);
        // Records that the handler was really added, so OnDestroy does not remove one when Start
        // never ran or found no launcher.
        listening = true;
    }
}

void LimitedItemsLauncher::OnDestroy() {
    if (WeaponItemsLauncherFromTouch* launcher = weaponItemsLauncherFromTouch.Get();
        launcher != nullptr && listening) {
        launcher->onItemSpawn.Remove(this, &LimitedItemsLauncher::CheckAmount_OnItemSpawn);
    }
    listening = false;
}

void LimitedItemsLauncher::CheckAmount_OnItemSpawn(engine::GameObject* item) {
    // A cap below 1 is refused by the template check; here it keeps nothing back.
    if (!spawnList.empty() && static_cast<int>(spawnList.size()) >= maxSpawnedItemsCount) {
        // With a cap of 2 and A, B queued, the arrival of C takes out A and leaves B, C.
        engine::Ref<engine::GameObject> oldest = spawnList.front();
        spawnList.pop_front();
        if (engine::GameObject* gone = oldest.Get()) {
            engine::Object::Destroy(gone);
        }
    }
    spawnList.emplace_back(item);
}

}  // namespace Game::Weapons::Controls::Spawn
