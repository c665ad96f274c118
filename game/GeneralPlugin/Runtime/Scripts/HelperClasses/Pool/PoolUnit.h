#pragma once

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolUnitStateType.h"

namespace Modules::General::HelperClasses {

class UnitGroup;

// One pooled instance: an engine object (scene object or component) or a plain object the pool
// owns. Moves between its group's idle and working lists.
class PoolUnit {
public:
    explicit PoolUnit(engine::ObjectRef engineTarget)
        : _engineTarget(engineTarget),
          _targetId(engineTarget ? engineTarget.GetObject()->GetInstanceID() : 0) {}
    explicit PoolUnit(std::shared_ptr<void> plainTarget) : _plainTarget(std::move(plainTarget)) {}

    void SetParentList(UnitGroup* group) { parentList = group; }
    UnitGroup* ParentList() const noexcept { return parentList; }

    PoolUnitStateType State() const noexcept { return _state; }
    void SetState(PoolUnitStateType state) { _state = state; }

    // Back to its group, when it has one.
    void Restore();

    // The pooled thing: the engine object (nullptr once destroyed) or the plain object.
    engine::Object* EngineTarget() const { return _engineTarget.GetObject(); }
    void* PlainTarget() const { return _plainTarget.get(); }
    bool IsEngineTarget() const noexcept { return _plainTarget == nullptr; }
    // The engine target's instance id, kept so a destroyed target can still be forgotten.
    int TargetId() const noexcept { return _targetId; }
    // The target itself, its object for a component, nullptr otherwise (or when destroyed).
    engine::GameObject* SceneObject() const;
    // An engine target that was destroyed (by anyone).
    bool IsMissing() const { return IsEngineTarget() && !_engineTarget; }

private:
    engine::ObjectRef _engineTarget;
    std::shared_ptr<void> _plainTarget;
    int _targetId = 0;
    UnitGroup* parentList = nullptr;
    PoolUnitStateType _state = PoolUnitStateType::Idle;
};

}  // namespace Modules::General::HelperClasses
