/*
 * Rejects the plain, touch and launch-transform forms by throwing, so that a derived launcher such
 * as WeaponThrowItemLauncher has only the pose form of Spawn to supply.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponTurretLauncher.h"

#include "engine/base/Exceptions.h"

namespace Game::Weapons::Controls::Spawn {

engine::GameObject* WeaponTurretLauncher::Spawn(bool) {
    throw engine::NotImplementedException();
}

engine::GameObject* WeaponTurretLauncher::SpawnObject(engine::Transform*, const engine::Vector3&) {
    throw engine::NotImplementedException();
}

engine::GameObject* WeaponTurretLauncher::Spawn(engine::Transform*) {
    throw engine::NotImplementedException();
}

}  // namespace Game::Weapons::Controls::Spawn
