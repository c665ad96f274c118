#pragma once

#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolUnit.h"

namespace Modules::General::HelperClasses {

class Pool;

// The instances of one template in one pool: idle units wait in return order (taken from the
// front, returned to the back), working units are those handed out and not yet returned.
class UnitGroup {
public:
    UnitGroup(Pool* owner, int templateId);

    // Once set, a template cannot change ("You can't reset the template!" in every build).
    void SetTemplate(const engine::Object* newTemplate);
    void SetRestoreComponents(bool value) { restoreComponents = value; }
    bool RestoreComponents() const noexcept { return restoreComponents; }
    engine::GameObject* Template() const { return _template.Get(); }

    // An idle instance (made when none waits), moved under the "Work" anchor; nullptr when the
    // template is missing.
    template <class T>
    T* TakeUnit();
    void RestoreUnit(PoolUnit* unit);
    // Destroys the idle units (and the working ones when asked); true when no unit works.
    bool Clear(bool clearWorkList);

    std::size_t IdleCount() const noexcept { return idleList.size(); }
    std::size_t WorkCount() const noexcept { return workList.size(); }

private:
    using UnitPtr = std::shared_ptr<PoolUnit>;

    template <class T>
    UnitPtr CreateNewUnit();
    UnitPtr TakeIdleUnit();
    engine::GameObject* InstantiateTemplate() const;
    void Adopt(const UnitPtr& unit);
    void Handout(const UnitPtr& unit);
    template <class List>
    void ClearList(List& list);
    void Forget(PoolUnit& unit);

    template <class T>
    static T* TargetAs(const PoolUnit& unit);

    Pool* pool;
    std::deque<UnitPtr> idleList;
    std::vector<UnitPtr> workList;
    engine::Ref<engine::GameObject> _template;
    bool _templateSet = false;
    bool restoreComponents = true;
};

template <class T>
T* UnitGroup::TargetAs(const PoolUnit& unit) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        return dynamic_cast<T*>(unit.EngineTarget());
    } else {
        return static_cast<T*>(unit.PlainTarget());
    }
}

template <class T>
UnitGroup::UnitPtr UnitGroup::CreateNewUnit() {
    if constexpr (std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>) {
        engine::GameObject* copy = InstantiateTemplate();
        if (copy == nullptr) {
            return nullptr;
        }
        engine::Object* target = copy;
        if constexpr (!std::is_same_v<T, engine::GameObject>) {
            // A component pool hands out the copy's first component of the type.
            target = copy->GetComponent<T>();
            if (target == nullptr) {
                engine::Object::Destroy(copy);
                return nullptr;
            }
        }
        auto unit = std::make_shared<PoolUnit>(engine::ObjectRef(target));
        Adopt(unit);
        return unit;
    } else {
        static_assert(std::is_default_constructible_v<T>, "plain pooled objects need a default constructor");
        auto unit = std::make_shared<PoolUnit>(std::static_pointer_cast<void>(std::make_shared<T>()));
        Adopt(unit);
        return unit;
    }
}

template <class T>
T* UnitGroup::TakeUnit() {
    UnitPtr unit = TakeIdleUnit();
    if (unit == nullptr) {
        unit = CreateNewUnit<T>();
        if (unit == nullptr) {
            return nullptr;
        }
        unit->SetParentList(this);
    }
    Handout(unit);
    return TargetAs<T>(*unit);
}

}  // namespace Modules::General::HelperClasses
