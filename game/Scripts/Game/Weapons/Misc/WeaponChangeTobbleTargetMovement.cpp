/*
 * Replaces the scene bounds' target point and puts the earlier one back on destruction. Awake
 * remembers the point before changing it, and OnDestroy writes it back only if one was remembered
 * and the bounds still exist.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponChangeTobbleTargetMovement.h"

#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::Weapons::Misc {

void WeaponChangeTobbleTargetMovement::Awake() {
    if (Environment::SceneBounds* bounds = Environment::SceneBounds::Instance()) {
        prevTarget = bounds->targetPoint;
        // A separate flag, because the remembered target can itself be empty and is then restored
        // as empty.
        saved = true;
    }
    // Has to follow the save, or the component would remember its own target.
    if (isOnAwake) {
        ChangeTargetPoint();
    }
}

void WeaponChangeTobbleTargetMovement::OnDestroy() {
    Environment::SceneBounds* bounds = Environment::SceneBounds::Instance();
    if (saved && bounds != nullptr) {
        bounds->targetPoint = prevTarget;
    }
    saved = false;
}

void WeaponChangeTobbleTargetMovement::ChangeTargetPoint(engine::Transform* target) {
    if (Environment::SceneBounds* bounds = Environment::SceneBounds::Instance()) {
        bounds->targetPoint = target;
    }
}

}  // namespace Game::Weapons::Misc
