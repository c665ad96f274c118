/*
 * Sends a pooled unit back to its group and finds the scene object behind its target.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolUnit.h"

#include "engine/scene/Component.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/UnitGroup.h"

namespace Modules::General::HelperClasses {

void PoolUnit::Restore() {
    if (parentList != nullptr) {
        // The group ignores a unit that is not in the Work state, so a second call changes
        // nothing.
        parentList->RestoreUnit(this);
    }
}

engine::GameObject* PoolUnit::SceneObject() const {
    engine::Object* target = EngineTarget();
    if (auto* sceneObject = dynamic_cast<engine::GameObject*>(target)) {
        return sceneObject;
    }
    if (auto* component = dynamic_cast<engine::Component*>(target)) {
        return &component->GetGameObject();
    }
    return nullptr;
}

}  // namespace Modules::General::HelperClasses
