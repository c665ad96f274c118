/*
 * Tracks which unit belongs to each created instance and moves scene objects between the manager's
 * work and idle anchors. A restore goes from the instance's key to its unit and on to the unit's
 * group, while groups call back to mark units and to reparent objects. Clearing drops just those
 * groups that report themselves cleared.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"

#include <vector>

#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/IPoolRestorable.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"

namespace Modules::General::HelperClasses {

// Must build the same key as the KeyOf overload for raw targets, or Restore would not find the
// unit. The unused half stays 0 or null, which keeps the two kinds of key apart.
Pool::MarkKey Pool::KeyOf(const PoolUnit& unit) {
    if (unit.IsEngineTarget()) {
        return MarkKey{unit.TargetId(), nullptr};
    }
    return MarkKey{0, unit.PlainTarget()};
}

void Pool::MarkUnit(const PoolUnit& unit, std::shared_ptr<PoolUnit> handle) {
    unitGroupMark[KeyOf(unit)] = std::move(handle);
}

void Pool::UnmarkUnit(const PoolUnit& unit) {
    unitGroupMark.erase(KeyOf(unit));
}

bool Pool::RestoreByKey(const MarkKey& key) {
    auto it = unitGroupMark.find(key);
    if (it == unitGroupMark.end()) {
        return false;
    }
    // This copy of the handle keeps the unit alive during RestoreUnit even if its map entry is
    // erased meanwhile.
    std::shared_ptr<PoolUnit> unit = it->second;
    if (UnitGroup* group = unit->ParentList()) {
        group->RestoreUnit(unit.get());
    }
    // True means the instance is known here, even if its unit has no group to return to.
    return true;
}

void Pool::SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups) {
    restoreComponentsByDefault = value;
    if (applyForAlreadyCreatedGroups) {
        for (auto& entry : poolCache) {
            entry.second->SetRestoreComponents(value);
        }
    }
}

void Pool::ClearGroupById(int id, bool clearWorkList) {
    auto* group = poolCache.Find(id);
    if (group == nullptr) {
        return;
    }
    if ((*group)->Clear(clearWorkList)) {
        poolCache.Remove(id);
    }
}

bool Pool::Clear(bool clearWorkList) {
    // Keys are copied first because the second loop removes entries from the cache.
    std::vector<int> keys;
    for (const auto& entry : poolCache) {
        keys.push_back(entry.first);
    }
    bool allRemoved = true;
    for (int key : keys) {
        if (poolCache.At(key)->Clear(clearWorkList)) {
            poolCache.Remove(key);
        } else {
            allRemoved = false;
        }
    }
    return allRemoved;
}

void Pool::OnTookUnit(PoolUnit& unit) {
    engine::GameObject* sceneObject = unit.SceneObject();
    auto manager = poolManager.lock();
    // The manager is held weakly; once it is gone, the object keeps its current parent.
    if (sceneObject != nullptr && manager != nullptr) {
        sceneObject->GetTransform().SetParent(manager->WorkAnchor(), true);
    }
}

void Pool::OnRestoreUnit(PoolUnit& unit, bool restoreComponents) {
    engine::GameObject* sceneObject = unit.SceneObject();
    if (sceneObject == nullptr) {
        return;
    }
    // Components reset themselves before the move below, so they still see the parent the object
    // had until now.
    if (restoreComponents) {
        for (IPoolRestorable* restorable : sceneObject->GetComponents<IPoolRestorable>()) {
            restorable->Restore();
        }
    }
    if (auto manager = poolManager.lock()) {
        sceneObject->GetTransform().SetParent(manager->IdleAnchor(), true);
    }
}

}  // namespace Modules::General::HelperClasses
