#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The colours of a selectable's colour-tint transition, multiplied into its target graphic.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    // Scales every colour (then clamped to 0..1).
    float colorMultiplier = 1.0f;
    // Seconds of unscaled time from one colour to the next (0: at once).
    float fadeDuration = 0.1f;
};

// Base of the widgets a finger works (button, toggle, slider, dropdown, input field): the
// interactable switch (combined with canvas groups above), the target graphic, and the pointer
// state. Pressing an interactable selectable selects it in the event system. Subclasses that
// override the pointer hooks call the base.
//
// With the ColorTint transition the target graphic's tint follows the state each frame: disabled
// (not interactable, also through canvas groups), pressed, else normal, fading linearly over the
// block's fadeDuration; the first frame after enabling takes the colour at once.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };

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

    Transition GetTransition() const noexcept { return _transition; }
    void SetTransition(Transition transition) noexcept { _transition = transition; }
    const ColorBlock& Colors() const noexcept { return _colors; }
    void SetColors(const ColorBlock& colors) noexcept { _colors = colors; }
    // The tint the state asks for now (the block's colour times its multiplier, clamped).
    Color TargetTint() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override { _selected = true; }
    void OnDeselect() override { _selected = false; }
    void OnDisable() override;
    void Update() override;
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
    Transition _transition = Transition::None;
    ColorBlock _colors;
    // The running fade of the tint.
    Color _tintFrom = Color::White();
    Color _tintTo = Color::White();
    float _tintElapsed = 0.0f;
    bool _tintStarted = false;
};

}  // namespace engine
