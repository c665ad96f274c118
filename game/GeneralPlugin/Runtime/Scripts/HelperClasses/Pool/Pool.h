#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/OrderedDictionary.h"
#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/UnitGroup.h"

namespace Modules::General::HelperClasses {

class PoolManager;

// A named set of unit groups, one per template. Instances come from TakeObject and go back with
// Restore; idle ones wait inactive under the manager's "Idle" anchor, working ones hang under
// "Work". Weapons make "Bullets", "EffectsPool" and "Items"; the sound mixer "OneShotSoundPool".
// Main thread only.
class Pool {
public:
    explicit Pool(std::weak_ptr<PoolManager> owner) : poolManager(std::move(owner)) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    engine::GameObject* TakeSceneObject(const engine::Object* templateObject) {
        return TakeObject<engine::GameObject>(templateObject);
    }
    // T is a scene object, a component type, or a plain default-constructible type (the pool then
    // owns the instances, which live until a clear destroys them).
    template <class T, class Template>
    T* TakeObject(const Template* templateObject) {
        return GetUnitGroup(templateObject).template TakeUnit<T>();
    }
    template <class Template>
    UnitGroup& GetUnitGroup(const Template* templateObject);

    void SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups);
    template <class Template>
    void SetRestoreComponentsForObject(const Template* templateObject, bool value) {
        GetUnitGroup(templateObject).SetRestoreComponents(value);
    }

    // False when the object was not made by this pool (the caller keeps it).
    template <class T>
    bool Restore(const T* target);

    template <class Template>
    void ClearGroup(const Template* templateObject, bool clearWorkList);
    // True when every group was emptied and removed.
    bool Clear(bool clearWorkList);

    // The engine's instance id for an engine object, else a hash of its address.
    template <class T>
    static int GetInstanceId(const T* templateObject);

    int CreatedCount() const noexcept { return _createdCount; }
    void SetCreatedCount(int count) { _createdCount = count; }
    bool RestoreComponentsByDefault() const noexcept { return restoreComponentsByDefault; }
    std::size_t GroupCount() const noexcept { return poolCache.Count(); }

    // --- Called by the groups -----------------------------------------------------------------
    void MarkUnit(const PoolUnit& unit, std::shared_ptr<PoolUnit> handle);
    void UnmarkUnit(const PoolUnit& unit);
    void OnTookUnit(PoolUnit& unit);
    void OnRestoreUnit(PoolUnit& unit, bool restoreComponents);

private:
    // Instances are keyed by engine instance id (never reused) or by a plain object's address.
    struct MarkKey {
        int id = 0;
        const void* plain = nullptr;
        bool operator==(const MarkKey&) const = default;
    };
    struct MarkKeyHash {
        std::size_t operator()(const MarkKey& key) const noexcept {
            return std::hash<const void*>()(key.plain) ^ std::hash<int>()(key.id);
        }
    };
    static MarkKey KeyOf(const PoolUnit& unit);
    template <class T>
    static MarkKey KeyOf(const T* target);

    bool RestoreByKey(const MarkKey& key);
    void ClearGroupById(int id, bool clearWorkList);

    std::weak_ptr<PoolManager> poolManager;
    engine::OrderedDictionary<int, std::unique_ptr<UnitGroup>> poolCache;
    std::unordered_map<MarkKey, std::shared_ptr<PoolUnit>, MarkKeyHash> unitGroupMark;
    bool restoreComponentsByDefault = true;
    int _createdCount = 0;
};

template <class T>
int Pool::GetInstanceId(const T* templateObject) {
    if (templateObject == nullptr) {
        throw engine::NullReferenceException();
    }
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        return templateObject->GetInstanceID();
    } else {
        return static_cast<int>(std::hash<const void*>()(templateObject));
    }
}

template <class T>
Pool::MarkKey Pool::KeyOf(const T* target) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        return MarkKey{target != nullptr ? target->GetInstanceID() : 0, nullptr};
    } else {
        return MarkKey{0, target};
    }
}

template <class Template>
UnitGroup& Pool::GetUnitGroup(const Template* templateObject) {
    const int id = GetInstanceId(templateObject);
    if (auto* found = poolCache.Find(id)) {
        return **found;
    }
    auto group = std::make_unique<UnitGroup>(this, id);
    if constexpr (std::is_base_of_v<engine::Object, Template>) {
        group->SetTemplate(templateObject);
    }
    group->SetRestoreComponents(restoreComponentsByDefault);
    UnitGroup& added = *group;
    poolCache.Add(id, std::move(group));
    return added;
}

template <class T>
bool Pool::Restore(const T* target) {
    if (target == nullptr) {
        return false;
    }
    return RestoreByKey(KeyOf(target));
}

template <class Template>
void Pool::ClearGroup(const Template* templateObject, bool clearWorkList) {
    ClearGroupById(GetInstanceId(templateObject), clearWorkList);
}

}  // namespace Modules::General::HelperClasses
