#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"

namespace Game::Weapons::Controls::Spawn {

// Drops its templates at random points of the arena (or of its box) on the Updater's per-frame pass
// while enabled: one every `delayBetweenSpawns` seconds, `numberOfSpawns` in its whole life (-1:
// without end), each pushed once along `direction` (x negated right of x 0) x `impulseSpeed` x its
// mass. With `UseItemsLimiter` a spawn waits for an active limiter with room; such a skip restarts
// the delay and does not count. `OnAllSpawned` is raised once the count is reached.
class WeaponRandomPositionInBordersItemsSpawner final
    : public engine::ComponentT<WeaponRandomPositionInBordersItemsSpawner>,
      public Common::UpdaterSystem::IUpdatable {
public:
    std::vector<engine::AssetRef<engine::GameObject>> objectsToSpawn;
    bool UseSceneBounds = false;
    engine::Vector3 leftBorder;
    engine::Vector3 rightBorder;
    int numberOfSpawns = -1;
    float delayBetweenSpawns = 0.0f;
    float impulseSpeed = 0.0f;
    engine::Vector2 direction;
    bool UseItemsLimiter = false;
    bool SetTemplateRotationZero = true;
    engine::Event<> OnAllSpawned;

    WeaponRandomPositionInBordersItemsSpawner() = default;
    WeaponRandomPositionInBordersItemsSpawner(const WeaponRandomPositionInBordersItemsSpawner& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CustomUpdate(float deltaTime) override;

    int CurrentSpawns() const { return currentSpawns; }

private:
    void SpawnOne();

    float currentdelay = 0.0f;
    int currentSpawns = 0;
    bool registered = false;
};

}  // namespace Game::Weapons::Controls::Spawn
