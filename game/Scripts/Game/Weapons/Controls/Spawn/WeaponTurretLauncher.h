#pragma once

#include "engine/scene/Behaviour.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"

namespace Game::Weapons::Controls::Spawn {

// The base of the spawners that throw items from a turret: binding and the pose form are the
// derived kind's; the other forms raise NotImplementedException.
class WeaponTurretLauncher : public engine::Behaviour, public IItemSpawner {
public:
    engine::GameObject* Spawn(bool isRevert) override;
    engine::GameObject* SpawnObject(engine::Transform* spawnTransform,
                                    const engine::Vector3& touchPos) override;
    engine::GameObject* Spawn(engine::Transform* launchTransform) override;
    using IItemSpawner::Spawn;

protected:
    WeaponTurretLauncher() = default;
    WeaponTurretLauncher(const WeaponTurretLauncher&) = default;
};

}  // namespace Game::Weapons::Controls::Spawn
