/*
 * Holds an on/off value and keeps its graphic and its group in step with it. Clicks and setters go
 * through Set, which may refuse a switch-off, then updates the graphic, the group and the
 * listeners in that order. Group membership follows the enabled state: OnEnable registers and
 * OnDisable unregisters.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : ComponentT(other),
      _isOn(other._isOn),
      _group(other._group),
      _graphic(other._graphic),
      _onValueChanged(other._onValueChanged) {}

Toggle::~Toggle() {
    // The group stores plain pointers, so a toggle has to leave before it is gone.
    if (ToggleGroup* group = _group.Get()) {
        group->UnregisterToggle(this);
    }
}

void Toggle::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_group, _graphic, _onValueChanged);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(this);
        if (_isOn) {
            group->NotifyToggleOn(this, true);
        }
    }
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = _group.Get()) {
        group->UnregisterToggle(this);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->UnregisterToggle(this);
    }
    _group = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group != nullptr && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (_isOn) {
            group->NotifyToggleOn(this, true);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* graphic = _graphic.Get()) {
        graphic->SetEnabled(_isOn);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) {
        return;
    }
    ToggleGroup* group = _group.Get();
    if (group != nullptr && IsActiveAndEnabled() && !value && !group->AllowSwitchOff()) {
        // The last toggle on in a group that must keep one stays on.
        const auto on = group->ActiveToggles();
        if (on.size() == 1 && on.front() == this) {
            return;
        }
    }
    // The value is stored before the group is told, so the other toggles are already off when this
    // one's own event is raised.
    _isOn = value;
    ShowState();
    if (value && group != nullptr && IsActiveAndEnabled()) {
        group->NotifyToggleOn(this, notify);
    }
    if (notify) {
        _onValueChanged.Invoke(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

}  // namespace engine
