#pragma once

#include <memory>

#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/SpawnRotatedObjectLauncher.h"

namespace Game::Weapons::Typical::Launchers {

// Places a sub-weapon through its inner spawn launcher (not bound, so never pooled; its holder sets
// the spawn point), binds the spawned object to the weapon with the sub-weapon's record and hands it
// to the trash bin. Nothing while the character is knocked out or a fatality plays.
class SubWeaponSpawnLauncher final : public LauncherBase {
public:
    SpawnRotatedObjectLauncher spawnRotatedObjectLauncher;

    SubWeaponSpawnLauncher() = default;
    SubWeaponSpawnLauncher(const SubWeaponSpawnLauncher& other)
        : LauncherBase(other), spawnRotatedObjectLauncher(other.spawnRotatedObjectLauncher) {}

    // The record is the sub-weapon's (holders pass an entry of the weapon's sub-weapon table).
    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<SubWeaponSpawnLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override { spawnRotatedObjectLauncher.ListRefs(refs); }

private:
    WeaponItem* weaponItem = nullptr;
    std::shared_ptr<WeaponConfig> weaponConfig;
};

}  // namespace Game::Weapons::Typical::Launchers
