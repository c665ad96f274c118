#pragma once

#include <vector>

#include "engine/scene/ComponentT.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive: at most one on, and, unless switching off is allowed, one stays on.
class ToggleGroup final : public ComponentT<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : ComponentT(other), _allowSwitchOff(other._allowSwitchOff) {}
    ~ToggleGroup() override;

    bool AllowSwitchOff() const noexcept { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) noexcept { _allowSwitchOff = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other toggle off (with their events when notify).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& Toggles() const noexcept { return _toggles; }

private:
    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;  // registered toggles unregister themselves before they go
};

}  // namespace engine
