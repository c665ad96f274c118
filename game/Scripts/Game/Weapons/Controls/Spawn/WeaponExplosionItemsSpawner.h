#pragma once

#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"

namespace Game::Weapons::Controls::Spawn {

// The pieces an explosion throws: when it starts, `SpawnsCount` random templates are made as its
// children, tagged for the weapon, and each body is pushed once by an impulse of a random point of
// the unit disc x `impulseSpeed` x its mass (a piece without a 2D body is not pushed).
class WeaponExplosionItemsSpawner final : public engine::ComponentT<WeaponExplosionItemsSpawner> {
public:
    std::vector<engine::AssetRef<engine::GameObject>> SpawnObjectVariants;
    int SpawnsCount = 0;
    float impulseSpeed = 0.0f;

    void Start() override;
};

}  // namespace Game::Weapons::Controls::Spawn
