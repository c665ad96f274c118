/*
 * Counts touches and switches a list of objects on when the count arrives at a set number, off at
 * a lift. TouchStart and TouchEnd share the count, and both outcomes run SetElementsActive before
 * raising their event, so listeners find the objects already switched. A delayed activation is a
 * tween tagged with this component, and OnDestroy kills it by the same tag.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponWhenAllElementsTouchedActivator.h"

#include "engine/async/Tweens.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Controls::Spawn {

// Only the settings are copied: the new component counts from zero and its events start without
// the other's listeners.
WeaponWhenAllElementsTouchedActivator::WeaponWhenAllElementsTouchedActivator(
    const WeaponWhenAllElementsTouchedActivator& other)
    : ComponentT(other),
      delayValue(other.delayValue),
      activationTouchCount(other.activationTouchCount),
      activationElements(other.activationElements) {}

void WeaponWhenAllElementsTouchedActivator::OnDestroy() {
    // The delayed call captures `this`, so it must not outlive the component.
    engine::Tweens::Kill(engine::TweenId(this));
}

void WeaponWhenAllElementsTouchedActivator::TouchStart() {
    ++touchCount;
    // Equality, not "at least": with a count of 2 the second touch activates and a third does
    // nothing more.
    if (touchCount != activationTouchCount) {
        return;
    }
    if (delayValue > 0.0f) {
        engine::Tweens::DelayedCall(delayValue, [this] { Activate(); })->SetId(engine::TweenId(this));
    } else {
        Activate();
    }
}

void WeaponWhenAllElementsTouchedActivator::TouchEnd() {
    --touchCount;
    SetElementsActive(false);
    onElementsDeactivation.Invoke();
}

void WeaponWhenAllElementsTouchedActivator::Activate() {
    SetElementsActive(true);
    onElementsActivation.Invoke();
}

void WeaponWhenAllElementsTouchedActivator::SetElementsActive(bool active) {
    for (auto& element : activationElements) {
        if (engine::GameObject* object = element.Get()) {
            object->SetActive(active);
        }
    }
}

void WeaponWhenAllElementsTouchedActivator::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    for (auto& element : activationElements) {
        refs(element);
    }
}

}  // namespace Game::Weapons::Controls::Spawn
