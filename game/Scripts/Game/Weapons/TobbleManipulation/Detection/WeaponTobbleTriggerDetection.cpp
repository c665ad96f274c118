/*
 * Feeds trigger contacts through the base class's Enter and Exit and, when they report a change,
 * raises one of two events: one carrying the other collider's object, or one without an argument.
 * The collider found in Awake is also what callers switch on and off through IsTriggerEnabled.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/Detection/WeaponTobbleTriggerDetection.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::TobbleManipulation {

void WeaponTobbleTriggerDetection::Awake() {
    // The base Awake fills ignoreParts; without this call it would keep its default None and no
    // part would block a reaction.
    WeaponTobbleContactDetection::Awake();
    triggerCollider = GetComponent<engine::Collider2D>();
    if (engine::Collider2D* collider = triggerCollider.Get()) {
        collider->SetIsTrigger(true);
    }
}

void WeaponTobbleTriggerDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!Enter(other)) {
        return;
    }
    if (needSendSceneObjectInEvent) {
        TobbleEnteredSceneObjectEvent.Invoke(&other.GetGameObject());
    } else {
        TobbleEnteredEvent.Invoke();
    }
}

void WeaponTobbleTriggerDetection::OnTriggerExit2D(engine::Collider2D& other) {
    if (!Exit(other)) {
        return;
    }
    if (needSendSceneObjectInEvent) {
        TobbleExitSceneObjectEvent.Invoke(&other.GetGameObject());
    } else {
        TobbleExitEvent.Invoke();
    }
}

// False also when no collider was found.
bool WeaponTobbleTriggerDetection::IsTriggerEnabled() const {
    const engine::Collider2D* collider = triggerCollider.Get();
    return collider != nullptr && collider->Enabled();
}

// Switches the collider, not the component, and does nothing when there is no collider.
void WeaponTobbleTriggerDetection::IsTriggerEnabled(bool enabled) {
    if (engine::Collider2D* collider = triggerCollider.Get()) {
        collider->SetEnabled(enabled);
    }
}

void WeaponTobbleTriggerDetection::ListRefs(engine::RefVisitor& refs) {
    WeaponTobbleContactDetection::ListRefs(refs);
    TobbleEnteredEvent.ListRefs(refs);
    TobbleExitEvent.ListRefs(refs);
    TobbleEnteredSceneObjectEvent.ListRefs(refs);
    TobbleExitSceneObjectEvent.ListRefs(refs);
    refs(triggerCollider);
}

}  // namespace Game::Weapons::TobbleManipulation
