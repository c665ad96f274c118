#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the widgets a finger works (button, toggle, slider, dropdown, input field): the
// interactable switch (combined with canvas groups above), the target graphic, and the pointer
// state. Pressing an interactable selectable selects it in the event system. Subclasses that
// override the pointer hooks call the base.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    // Interactable itself, enabled and active, and every canvas group above allows interaction.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    bool IsPressed() const noexcept { return _pressed; }
    bool IsPointerInside() const noexcept { return _inside; }
    bool IsSelected() const noexcept { return _selected; }

    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override { _selected = true; }
    void OnDeselect() override { _selected = false; }
    void OnDisable() override;
    void ListRefs(RefVisitor& refs) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

private:
    Ref<Graphic> _targetGraphic;
    bool _interactable = true;
    bool _pressed = false;
    bool _inside = false;
    bool _selected = false;
};

}  // namespace engine
