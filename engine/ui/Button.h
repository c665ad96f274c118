#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises its click event when a finger presses and lifts over it without dragging away, while it
// is interactable.
class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) : ComponentT(other), _onClick(other._onClick) {}

    BoundEvent<>& OnClick() noexcept { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void ListRefs(RefVisitor& refs) override;

private:
    BoundEvent<> _onClick;
};

}  // namespace engine
