#pragma once

#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

// Small components that animate the developer tools' example objects, and a handle that resizes an
// interface rectangle.

// Turns its object by speed (degrees a second about its own x, y and z axes) every frame.
class Rotator : public engine::ComponentT<Rotator> {
public:
    engine::Vector3 speed;

    void Update() override;
};

// Moves its object to a random point inside the circle of radius around the world origin (z 0),
// waits delay seconds of scaled time (at least a frame), and so on for ever.
class TrailMover : public engine::ComponentT<TrailMover> {
public:
    float delay = 0.5f;
    float radius = 2.0f;

    void Start() override;

private:
    engine::Routine Move();
};

// While dragged, the lower anchor of the rectangle follows the pointer's height on the screen.
class AnchorResizeHandle : public engine::ComponentT<AnchorResizeHandle>, public engine::IDragHandler {
public:
    engine::Ref<engine::RectTransform> RectTransform;

    void OnDrag(engine::PointerEventData& eventData) override;
    void ListRefs(engine::RefVisitor& refs) override;
};
