/*
 * Tracks registered toggles and enforces exclusivity by writing their state directly. Toggle calls
 * in when it is enabled or switched on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() {
    // Clears the back references of the toggles still registered, so they do not call into a
    // destroyed group.
    for (Toggle* toggle : _toggles) {
        toggle->_group = nullptr;
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) {
        _toggles.push_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(_toggles, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Iterates over a copy because a listener may register or unregister toggles, which would
    // invalidate iterators into the member vector.
    const std::vector<Toggle*> toggles = _toggles;
    for (Toggle* other : toggles) {
        if (other != toggle && other->IsOn()) {
            other->_isOn = false;
            other->ShowState();
            if (notify) {
                other->_onValueChanged.Invoke(false);
            }
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : _toggles) {
        if (toggle->IsOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = _allowSwitchOff;
    // Toggle::Set would otherwise refuse to switch off the last one, so the rule is lifted for the
    // loop and restored afterwards.
    _allowSwitchOff = true;
    const std::vector<Toggle*> toggles = _toggles;
    for (Toggle* toggle : toggles) {
        toggle->Set(false, notify);
    }
    _allowSwitchOff = allow;
}

}  // namespace engine
