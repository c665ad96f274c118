#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;

// What one hit test found under a pointer: the topmost graphic's object first.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingRank = 0;  // the canvas's place in drawing order (higher is on top)
    int depth = 0;        // drawing order inside the canvas (higher is on top)
    Ref<Camera> eventCamera;

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

// The state of one finger as the event system routes it: where it is and was pressed, what it
// pressed, hovers and drags. Handlers read it, and may clear pointerDrag (or dragging) to cancel a
// drag. Positions are screen pixels from the bottom-left corner; delta is this frame's movement.
class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Ref<GameObject> pointerEnter;
    // The object that took the press (its down handler, else its click handler).
    Ref<GameObject> pointerPress;
    // The object the finger actually came down on.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<Camera> pressEventCamera;
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0.0f;

    Camera* EnterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
    Camera* PressEventCamera() const { return pressEventCamera.Get(); }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }

    // Marks the event as taken (handlers further up may check it).
    void Use() noexcept { _used = true; }
    bool Used() const noexcept { return _used; }
    void Reset() noexcept { _used = false; }

private:
    bool _used = false;
};

}  // namespace engine
