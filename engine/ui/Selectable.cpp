/*
 * Keeps press and hover flags from pointer events and tints the target graphic to match the
 * current state. The handlers do not touch the colour: Update asks TargetTint for it each frame
 * and fades towards it, so a change in interactability shows without any event.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/Time.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The pressed flag and fade progress are not copied, so a copy begins unpressed and takes its
// first tint at once.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      _targetGraphic(other._targetGraphic),
      _interactable(other._interactable),
      _transition(other._transition),
      _colors(other._colors) {}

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
    // Cleared without checking interactability, so a control disabled during a press does not stay
    // pressed.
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
    // Makes the next Update set the colour directly instead of fading from the one left before
    // disabling.
    _tintStarted = false;
}

Color Selectable::TargetTint() const {
    // Disabled wins over pressed, even while the pressed flag is still set.
    const Color& state = !IsInteractable() ? _colors.disabledColor
                         : _pressed        ? _colors.pressedColor
                                           : _colors.normalColor;
    // Clamping follows the multiplier, so 0.6 times 2 ends at 1.
    const Color scaled = state * _colors.colorMultiplier;
    return {std::clamp(scaled.r, 0.0f, 1.0f), std::clamp(scaled.g, 0.0f, 1.0f),
            std::clamp(scaled.b, 0.0f, 1.0f), std::clamp(scaled.a, 0.0f, 1.0f)};
}

void Selectable::Update() {
    Graphic* graphic = _targetGraphic.Get();
    if (_transition != Transition::ColorTint || graphic == nullptr) {
        return;
    }
    const Color target = TargetTint();
    // A zero duration must be caught here, as the fade below divides by it.
    if (!_tintStarted || _colors.fadeDuration <= 0.0f) {
        _tintStarted = true;
        _tintFrom = _tintTo = target;
        _tintElapsed = _colors.fadeDuration;
        graphic->SetTintColor(target);
        return;
    }
    if (target != _tintTo) {
        // Starting from the colour now shown keeps a fade interrupted halfway from jumping.
        _tintFrom = graphic->TintColor();
        _tintTo = target;
        _tintElapsed = 0.0f;
    }
    // Capped so the ratio stops at 1; 0.025 s into a 0.1 s fade it is 0.25. Unscaled time keeps
    // fades running when game time is slowed or paused.
    _tintElapsed = std::min(_tintElapsed + Time::UnscaledDeltaTime(), _colors.fadeDuration);
    graphic->SetTintColor(Color::Lerp(_tintFrom, _tintTo, _tintElapsed / _colors.fadeDuration));
}

}  // namespace engine
