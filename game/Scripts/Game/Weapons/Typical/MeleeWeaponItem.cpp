/*
 * Keeps track of the objects a weapon has put into the scene and reports when the player handles
 * them. Spawn asks the limiter, has the item spawner make the object and registers it, which
 * subscribes this item to its drag and destroy events. Drag events drive a shared count and
 * OnWeaponManipulationStarted, while destroy events take the object off the list. Since those
 * subscriptions point back to this item, Deinitialize, OnDestroy and the destructor all remove
 * them.
 */
#include "game/Scripts/Game/Weapons/Typical/MeleeWeaponItem.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Destroyer/CommonSceneObjectDestroyer.h"
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"

namespace Game::Weapons::Typical {

namespace {
using Common::Destroyer::CommonSceneObjectDestroyer;
using GameInput::CommonDraggableItem;
}  // namespace

// Copies the references only. The spawned objects, the drag count and the limiter subscription
// stay with the original.
MeleeWeaponItem::MeleeWeaponItem(const MeleeWeaponItem& other)
    : ComponentT(other),
      itemSpawner(other.itemSpawner),
      limiter(other.limiter),
      spawnTransforms(other.spawnTransforms) {}

MeleeWeaponItem::~MeleeWeaponItem() {
    UnsubscribeAll();
}

void MeleeWeaponItem::Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) {
    WeaponItem::Initialize(weaponId, config);
    if (auto* spawner = itemSpawner.Get()) {
        spawner->Initialize(this, config);
    }
    // The flag keeps a repeated Initialize from subscribing twice. An item without a limiter never
    // listens.
    if (limiter && !listensToLimiters) {
        ElementsLimit::WeaponItemsLimiter::OnLimiterCreated().Add(this, &MeleeWeaponItem::OnLimiterCreated);
        listensToLimiters = true;
    }
}

void MeleeWeaponItem::Deinitialize() {
    UnsubscribeAll();
    WeaponItem::Deinitialize();
}

void MeleeWeaponItem::OnDestroy() {
    UnsubscribeAll();
    WeaponItem::OnDestroy();
}

// Undoes what Initialize and RegisterSpawnedObject subscribed. The list of objects is left as it
// is, so SpawnedObjects still works afterwards.
void MeleeWeaponItem::UnsubscribeAll() {
    if (listensToLimiters) {
        ElementsLimit::WeaponItemsLimiter::OnLimiterCreated().Remove(this,
                                                                     &MeleeWeaponItem::OnLimiterCreated);
        listensToLimiters = false;
    }
    for (const auto& kept : spawnedObjs) {
        engine::GameObject* object = kept.Get();
        if (object == nullptr) {
            continue;
        }
        // These lookups mirror the ones in RegisterSpawnedObject; an event added there has to be
        // removed here too.
        for (auto* draggable : object->GetComponentsInChildren<CommonDraggableItem>(true)) {
            draggable->OnDragStarted.Remove(this, &MeleeWeaponItem::OnDragStarted);
            draggable->OnDragEnded.Remove(this, &MeleeWeaponItem::OnDragEnded);
            draggable->OnItemDestroy.Remove(this, &MeleeWeaponItem::OnItemDestroy);
        }
        if (auto* destroyer = object->GetComponent<CommonSceneObjectDestroyer>()) {
            destroyer->OnPreDestroySceneObject.Remove(this, &MeleeWeaponItem::OnDestroySceneObject);
        }
    }
}

void MeleeWeaponItem::Fill() {
    WeaponItem::Fill();
    // Replaces any spawner set before with the one found among this object's children.
    itemSpawner = GetGameObject().GetComponentInChildren<Controls::Spawn::IItemSpawner>(true);
}

engine::GameObject* MeleeWeaponItem::Spawn(engine::Transform* spawnTransform,
                                           const engine::Vector3& touchPoint) {
    // The limit is checked before anything is made, so a refused spawn leaves no object behind.
    // Without a limiter there is no limit.
    if (const auto* limit = limiter.Get(); limit != nullptr && limit->IsLimitPassed()) {
        return nullptr;
    }
    auto* spawner = itemSpawner.Get();
    engine::GameObject* made =
        spawner != nullptr ? spawner->SpawnObject(spawnTransform, touchPoint) : nullptr;
    if (made != nullptr) {
        RegisterSpawnedObject(*made);
    }
    // Null can mean a passed limit, a missing spawner or a spawner that made nothing; callers
    // can't tell these apart.
    return made;
}

void MeleeWeaponItem::RegisterSpawnedObject(engine::GameObject& object) {
    // Registration announces a manipulation with false as the second argument, whereas the drag
    // handlers pass true.
    OnWeaponManipulationStarted.Invoke(true, false);
    for (auto* draggable : object.GetComponentsInChildren<CommonDraggableItem>(true)) {
        draggable->OnDragStarted.Add(this, &MeleeWeaponItem::OnDragStarted);
        draggable->OnDragEnded.Add(this, &MeleeWeaponItem::OnDragEnded);
        draggable->OnItemDestroy.Add(this, &MeleeWeaponItem::OnItemDestroy);
    }
    if (auto* destroyer = object.GetComponent<CommonSceneObjectDestroyer>()) {
        destroyer->OnPreDestroySceneObject.Add(this, &MeleeWeaponItem::OnDestroySceneObject);
    }
    spawnedObjs.emplace_back(&object);
}

// Skips entries whose object is gone, so the result can be shorter than the stored list.
std::vector<engine::GameObject*> MeleeWeaponItem::SpawnedObjects() const {
    std::vector<engine::GameObject*> live;
    for (const auto& kept : spawnedObjs) {
        if (engine::GameObject* object = kept.Get()) {
            live.push_back(object);
        }
    }
    return live;
}

void MeleeWeaponItem::OnDragStarted() {
    ++draggableItemsCount;
    OnWeaponManipulationStarted.Invoke(true, true);
}

void MeleeWeaponItem::OnDragEnded() {
    --draggableItemsCount;
    // The count covers the draggables of all registered objects. With two being dragged, the first
    // release leaves 1 and stays silent; the second reaches 0 and announces the end.
    if (draggableItemsCount <= 0) {
        OnWeaponManipulationStarted.Invoke(false, true);
    }
}

void MeleeWeaponItem::OnItemDestroy(CommonDraggableItem* draggable) {
    if (draggable == nullptr) {
        return;
    }
    // Detaches all three handlers from the draggable that is going away, then drops its object
    // from the list.
    draggable->OnDragStarted.Remove(this, &MeleeWeaponItem::OnDragStarted);
    draggable->OnDragEnded.Remove(this, &MeleeWeaponItem::OnDragEnded);
    draggable->OnItemDestroy.Remove(this, &MeleeWeaponItem::OnItemDestroy);
    Forget(&draggable->GetGameObject());
}

void MeleeWeaponItem::OnDestroySceneObject(engine::GameObject* object) {
    Forget(object);
}

// Removes every entry that refers to the object, and does nothing if it isn't listed.
void MeleeWeaponItem::Forget(engine::GameObject* object) {
    spawnedObjs.erase(std::remove_if(spawnedObjs.begin(), spawnedObjs.end(),
                                     [object](const engine::Ref<engine::GameObject>& kept) {
                                         return kept.Get() == object;
                                     }),
                      spawnedObjs.end());
}

void MeleeWeaponItem::OnLimiterCreated(const std::string&) {
    // Reacts to one limiter only: it stops listening before taking over the limiter's items. These
    // are registered just like objects made by Spawn, so their drags and destruction are followed
    // too.
    ElementsLimit::WeaponItemsLimiter::OnLimiterCreated().Remove(this, &MeleeWeaponItem::OnLimiterCreated);
    listensToLimiters = false;
    for (engine::GameObject* object : ElementsLimit::WeaponItemsLimiter::Items()) {
        if (object != nullptr) {
            RegisterSpawnedObject(*object);
        }
    }
}

// There is no default touch handling here: a weapon that receives touches must override all three
// operations, or the first touch throws.
Common::Touch::ITouchHandler* MeleeWeaponItem::StartTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void MeleeWeaponItem::UpdateTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void MeleeWeaponItem::EndTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

// Lists the base class's references and the configured ones. The spawned objects are runtime state
// and are not visited.
void MeleeWeaponItem::ListRefs(engine::RefVisitor& refs) {
    WeaponItem::ListRefs(refs);
    refs(itemSpawner);
    refs(limiter);
    for (auto& at : spawnTransforms) {
        refs(at);
    }
}

}  // namespace Game::Weapons::Typical
