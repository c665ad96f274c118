/*
 * Launch first asks whether the character can still act, then lets the inner launcher place the
 * object and reads the result back from it. The spawned object is given the weapon and record
 * stored by Init, so Init has to come before Launch.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/SubWeaponSpawnLauncher.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"

namespace Game::Weapons::Typical::Launchers {

void SubWeaponSpawnLauncher::Init(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponConfig = config;
}

void SubWeaponSpawnLauncher::Launch(bool isRevert) {
    // Without a character service the launch goes ahead.
    if (auto characters = GameServices::GameServicesHub::CharacterService()) {
        if (characters->IsKilled() || characters->IsFatalityPlaying()) {
            return;
        }
    }
    spawnRotatedObjectLauncher.Launch(isRevert);
    engine::GameObject* spawned = spawnRotatedObjectLauncher.SpawnedObject();
    if (spawned == nullptr) {
        return;
    }
    // An object without this component is only logged: it stays in the scene unbound and still
    // gets the trash bin element below.
    if (auto* initializable = spawned->GetComponent<IWeaponItemInitializable>()) {
        initializable->Initialize(weaponItem, weaponConfig);
    } else {
        engine::Log::Error("[SubWeaponSpawnLauncher] the spawned sub-weapon \"" + spawned->Name() +
                           "\" has no weapon-item initializable component");
    }
    spawned->AddComponent<WeaponSwitch::WeaponTrashBinElement>();
}

}  // namespace Game::Weapons::Typical::Launchers
