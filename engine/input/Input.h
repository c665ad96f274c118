#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The input state the game reads during a frame: touches, mouse buttons and position, the wheel,
// keys, typed text, the mouse axes and the accelerometer. A back-end (the desktop window, or a
// test) feeds raw changes at any time between frames; the frame driver calls BeginFrame once at
// the start of each frame, which turns the changes into this frame's state. "Down" and "up" are
// true only in the frame in which the change is reported; a press and release fed within one
// frame are reported in two consecutive frames so that neither is lost. Main thread only.
class Input {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    // Frame ---------------------------------------------------------------------------------
    // Advances to the next frame using the real time elapsed since the previous call.
    static void BeginFrame();
    // Advances to the next frame with an explicit elapsed time in seconds (tests, fixed steps).
    static void BeginFrame(float unscaledDeltaTime);
    // Raised at the end of BeginFrame. The desktop build hooks its mouse emulation here (the
    // game's UpdateMouse), which no per-frame pass calls by itself.
    static Event<>& UpdateMouse();

    // Reading ----------------------------------------------------------------------------------
    static int TouchCount();
    // Out of range raises ArgumentOutOfRangeException("index").
    static const Touch& GetTouch(int index);
    // This frame's touches; the view is valid until the next BeginFrame.
    static std::span<const Touch> Touches();
    // Whether the device reports touches (true by default: the application presents itself as a
    // phone, and the desktop back-end turns the mouse into finger 0).
    static bool TouchSupported();
    static void SetTouchSupported(bool supported);

    // Buttons 0 (left), 1 (right) and 2 (middle); other numbers answer false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner; z is 0.
    static Vector3 MousePosition();
    // The wheel turned this frame, in notches (fractions with smooth wheels and touch pads): y is
    // positive away from the user (scrolling up), x to the right. Zero after ResetInputAxes.
    static Vector2 MouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    // The text typed this frame, UTF-8. Editing keys (Backspace, Return) are keys, not text.
    static const std::string& InputString();

    // "Mouse X" and "Mouse Y": the mouse movement of this frame in pixels times MouseSensitivity.
    // An unknown axis raises ArgumentException.
    static float GetAxis(std::string_view axisName);
    static float MouseSensitivity();
    static void SetMouseSensitivity(float sensitivity);
    // Zeroes the axes and releases every button and key for the rest of this frame.
    static void ResetInputAxes();

    // Acceleration in g; on the desktop a stand-in value that the back-end or a test sets
    // (default (0, 0, -1): the device lying flat, screen up).
    static Vector3 Acceleration();
    static void SetAcceleration(const Vector3& acceleration);

    // Feeding (back-ends and tests) ---------------------------------------------------------
    static void FingerDown(int fingerId, const Vector2& position);
    static void FingerMove(int fingerId, const Vector2& position);
    static void FingerUp(int fingerId, const Vector2& position);
    static void FingerCancel(int fingerId);
    static void SetMousePosition(const Vector2& position);
    static void SetMouseButton(int button, bool down);
    static void SetKey(KeyCode key, bool down);
    // Wheel movement and typed text add up until the next frame, which reports them once.
    static void AddMouseScroll(const Vector2& delta);
    static void AddText(std::string_view text);
};

}  // namespace engine
