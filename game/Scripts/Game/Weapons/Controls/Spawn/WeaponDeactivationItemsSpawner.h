#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/DeactivationHandler.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Controls::Spawn {

// Makes `templatesAmount` copies of its template when its piece is deactivated: at the spawn
// transform's pose (no turn unless `inheriteRotation`), or as the transform's child with `asChild`;
// `spawnDelay` seconds of game time apart, each later one at the transform's pose of that moment.
// Each copy's own initialisable part is bound to the weapon (else "Not available
// IWeaponItemInitializable on <name>" is logged and the copy stays), the copy is tagged for the
// weapon and `OnSpawn`, then `OnSpawnSceneObject`, are raised. A new deactivation restarts the run;
// destroying the spawner stops it.
class WeaponDeactivationItemsSpawner final
    : public engine::ComponentT<WeaponDeactivationItemsSpawner, WeaponActivators::DeactivationHandler>,
      public IWeaponItemInitializable {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    static constexpr const char* NoInitializableMessage = "Not available IWeaponItemInitializable on {0}";

    engine::AssetRef<engine::GameObject> spawnTemplate;
    // The own transform when not set.
    engine::Ref<engine::Transform> spawnTransform;
    bool asChild = false;
    bool inheriteRotation = true;
    int templatesAmount = 1;
    float spawnDelay = 0.0f;
    engine::Event<engine::GameObject*> OnSpawn;
    engine::Event<WeaponDeactivationItemsSpawner*, engine::GameObject*> OnSpawnSceneObject;

    WeaponDeactivationItemsSpawner() = default;
    WeaponDeactivationItemsSpawner(const WeaponDeactivationItemsSpawner& other);

    void OnDestroy() override;

    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void OnDeactivation() override;

    engine::Transform& SpawnTransform();

    void ListRefs(engine::RefVisitor& refs) override;

private:
    void SpawnFrom(int index);
    void SpawnOne();
    void StopRoutine();

    engine::Ref<WeaponItem> weaponItem;
    std::shared_ptr<WeaponConfig> weaponConfig;
};

}  // namespace Game::Weapons::Controls::Spawn
