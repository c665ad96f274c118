#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Behaviour(other), _targetGraphic(other._targetGraphic), _interactable(other._interactable) {}

void Selectable::ListRefs(RefVisitor& refs) {
    Behaviour::ListRefs(refs);
    refs(_targetGraphic);
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableFor(GetTransform());
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current(); system != nullptr && !system->AlreadySelecting()) {
        system->SetSelectedGameObject(&GetGameObject());
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    if (!IsInteractable()) {
        return;
    }
    _pressed = true;
    Select();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    _pressed = false;
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    _inside = true;
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    _inside = false;
}

void Selectable::OnDisable() {
    _pressed = false;
    _inside = false;
}

}  // namespace engine
