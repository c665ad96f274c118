#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips it, its graphic (the check mark) shows while it is on, and its
// change event is raised once for each real change of the value. In a group, switching one on
// switches the others off; a group that does not allow switching off keeps its last toggle on.
class Toggle final : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool IsOn() const noexcept { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    BoundEvent<bool>& OnValueChanged() noexcept { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(RefVisitor& refs) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowState();

    bool _isOn = true;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    BoundEvent<bool> _onValueChanged;
};

}  // namespace engine
