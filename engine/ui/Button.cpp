/*
 * Passes a click on to the listeners if the button is interactable at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/scene/RefVisitor.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) {
        _onClick.Invoke();
    }
}

void Button::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_onClick);
}

}  // namespace engine
