#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Controls::Spawn {

// Launches one of its templates along its launch transform's right axis at `maxSpeed` (times the
// touch-length converter's value when there is one), pushing it once by that velocity x its mass.
// The plain form refuses when the converter is below `minConverterValueToSpawn`, without templates
// or launch transform, or with `useLimiter` when the limiter is missing or full. A template without
// any weapon-initialisable part is a configuration fault: the object is removed again and
// InvalidOperationException "Not available IDamageItem component for {0}!" is raised.
class WeaponItemsLauncherFromTouch final : public engine::ComponentT<WeaponItemsLauncherFromTouch>,
                                           public IItemSpawner {
public:
    static constexpr const char* NoInitializableError = "Not available IDamageItem component for {0}!";

    engine::Event<engine::GameObject*> onItemSpawn;
    // The own transform when not set.
    engine::Ref<engine::Transform> launchTransform;
    std::vector<engine::AssetRef<engine::GameObject>> itemTemplateVariants;
    // The converter on the same object when not set.
    engine::Ref<Touch::WeaponTouchLengthConverter> touchLengthConverter;
    float minConverterValueToSpawn = 1.0f;
    float maxSpeed = 0.0f;
    engine::Event<> onSpawn;
    bool useLimiter = false;
    engine::Ref<ElementsLimit::WeaponItemsLimiter> limiter;

    WeaponItemsLauncherFromTouch() = default;
    WeaponItemsLauncherFromTouch(const WeaponItemsLauncherFromTouch& other);

    void Awake() override;
    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    engine::GameObject* Spawn(bool isRevert) override;
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) override;
    engine::GameObject* SpawnObject(engine::Transform* spawnTransform,
                                    const engine::Vector3& touchPos) override;
    // Launched from the given transform's pose, without the converter and limiter checks.
    engine::GameObject* Spawn(engine::Transform* launchTransform) override;
    engine::GameObject* SpawnItems() { return Spawn(false); }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Transform& LaunchFrom();
    engine::GameObject* Create(engine::Transform& from);
    void Throw(engine::GameObject& made, engine::Transform& along);

    engine::Ref<WeaponItem> weaponItem;
    std::shared_ptr<WeaponConfig> weaponConfig;
};

}  // namespace Game::Weapons::Controls::Spawn
