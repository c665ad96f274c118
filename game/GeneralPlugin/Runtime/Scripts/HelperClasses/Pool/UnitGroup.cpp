/*
 * Moves units between an idle queue and a working list, and reports each move to the owning pool.
 * A take pops the queue or creates a unit, then hands it out; a restore puts it back at the end of
 * the queue. The pool's created count covers units in both lists, so it changes only when a unit
 * is adopted or forgotten.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/UnitGroup.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"

namespace Modules::General::HelperClasses {

UnitGroup::UnitGroup(Pool* owner, int /*templateId*/) : pool(owner) {}

void UnitGroup::SetTemplate(const engine::Object* newTemplate) {
    if (_templateSet) {
        // Bypasses the debug-only log on purpose: a shipped build must show this mistake too.
        engine::Log::Error("You can't reset the template!");
        return;
    }
    if (newTemplate == nullptr) {
        // The set flag is still false here, so a later call can supply the real template.
        return;
    }
    _templateSet = true;
    if (auto* sceneObject = dynamic_cast<const engine::GameObject*>(newTemplate)) {
        _template = const_cast<engine::GameObject*>(sceneObject);
    } else if (auto* component = dynamic_cast<const engine::Component*>(newTemplate)) {
        // A component template is stored as its whole scene object, because that is what gets
        // copied.
        _template = &component->GetGameObject();
    }
}

engine::GameObject* UnitGroup::InstantiateTemplate() const {
    engine::GameObject* original = _template.Get();
    return original != nullptr ? engine::Object::Instantiate(original) : nullptr;
}

// Drops dead entries until a live one turns up. With a destroyed A ahead of a live B, A is
// forgotten, the created count falls by one and B is returned.
UnitGroup::UnitPtr UnitGroup::TakeIdleUnit() {
    while (!idleList.empty()) {
        UnitPtr unit = std::move(idleList.front());
        idleList.pop_front();
        if (unit == nullptr) {
            continue;
        }
        // An idle instance destroyed elsewhere cannot serve again: forget it and try the next.
        if (unit->IsMissing()) {
            Forget(*unit);
            continue;
        }
        return unit;
    }
    return nullptr;
}

void UnitGroup::Adopt(const UnitPtr& unit) {
    pool->SetCreatedCount(pool->CreatedCount() + 1);
    pool->MarkUnit(*unit, unit);
}

void UnitGroup::Handout(const UnitPtr& unit) {
    workList.push_back(unit);
    // RestoreUnit accepts only units in the Work state, so without this the unit could not come
    // back.
    unit->SetState(PoolUnitStateType::Work);
    pool->OnTookUnit(*unit);
}

void UnitGroup::RestoreUnit(PoolUnit* unit) {
    if (unit == nullptr || unit->State() != PoolUnitStateType::Work) {
        return;
    }
    auto it = std::find_if(workList.begin(), workList.end(),
                           [unit](const UnitPtr& held) { return held.get() == unit; });
    if (it == workList.end()) {
        return;
    }
    // Taking the pointer out first keeps the unit alive while its slot is erased.
    UnitPtr held = std::move(*it);
    workList.erase(it);
    idleList.push_back(held);
    held->SetState(PoolUnitStateType::Idle);
    pool->OnRestoreUnit(*held, restoreComponents);
}

bool UnitGroup::Clear(bool clearWorkList) {
    ClearList(idleList);
    if (clearWorkList) {
        ClearList(workList);
    }
    // True means nothing is still handed out. With two working units and clearWorkList false, the
    // idle ones go and the result is false.
    return workList.empty();
}

template <class List>
void UnitGroup::ClearList(List& list) {
    while (!list.empty()) {
        UnitPtr unit = list.back();
        if (unit != nullptr) {
            Forget(*unit);
            // Null for plain objects and for targets already destroyed, so those are just dropped.
            // For a component the whole scene object is destroyed.
            if (engine::GameObject* sceneObject = unit->SceneObject()) {
                engine::Object::Destroy(sceneObject);
            }
        }
        list.pop_back();
    }
}

void UnitGroup::Forget(PoolUnit& unit) {
    pool->UnmarkUnit(unit);
    pool->SetCreatedCount(pool->CreatedCount() - 1);
}

}  // namespace Modules::General::HelperClasses
