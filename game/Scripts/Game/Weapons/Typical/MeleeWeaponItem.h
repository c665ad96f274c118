#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::GameInput {
class CommonDraggableItem;
}

namespace Game::Weapons::Typical {

// A weapon that puts objects into the arena for the finger to drag (a bat to swing): it spawns
// through its item spawner when the limiter lets it, and follows its objects' drags, reporting the
// manipulation's end only when the last drag ends. Objects left by an earlier weapon of the same id
// are adopted once, when the first limiter starts after this item was initialised. Its touch
// operations raise NotImplementedException: the melee controller drives it.
class MeleeWeaponItem final : public engine::ComponentT<MeleeWeaponItem, WeaponItem> {
public:
    engine::Ref<Controls::Spawn::IItemSpawner> itemSpawner;
    engine::Ref<ElementsLimit::WeaponItemsLimiter> limiter;
    std::vector<engine::Ref<engine::Transform>> spawnTransforms;

    MeleeWeaponItem() = default;
    MeleeWeaponItem(const MeleeWeaponItem& other);
    ~MeleeWeaponItem() override;

    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override;
    void Deinitialize() override;
    // Also takes the first item spawner under the weapon.
    void Fill() override;
    void OnDestroy() override;

    virtual ElementsLimit::WeaponItemsLimiter* Limiter() const { return limiter.Get(); }
    virtual const std::vector<engine::Ref<engine::Transform>>& SpawnTransforms() const {
        return spawnTransforms;
    }
    // nullptr when the limiter refuses or nothing is spawned.
    virtual engine::GameObject* Spawn(engine::Transform* spawnTransform, const engine::Vector3& touchPoint);
    void RegisterSpawnedObject(engine::GameObject& object);

    int DraggableItemsCount() const { return draggableItemsCount; }
    std::vector<engine::GameObject*> SpawnedObjects() const;

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void OnDragStarted();
    void OnDragEnded();
    void OnItemDestroy(GameInput::CommonDraggableItem* draggable);
    void OnDestroySceneObject(engine::GameObject* object);
    void OnLimiterCreated(const std::string& weaponId);
    void Forget(engine::GameObject* object);
    void UnsubscribeAll();

    std::vector<engine::Ref<engine::GameObject>> spawnedObjs;
    int draggableItemsCount = 0;
    bool listensToLimiters = false;
};

}  // namespace Game::Weapons::Typical
