/*
 * Collects raw input between frames and turns it into a stable picture for the game to read. The
 * feeding calls write only queues and pending values; BeginFrame moves these into the current
 * touches, switches, mouse values and text, then raises UpdateMouse. The reading calls return that
 * current state, so fed input stays invisible until the next BeginFrame. Everything lives in one
 * InputState owned by the engine module, with no locking.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/DeviceClock.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/EngineModuleImpl.h"

namespace engine {

namespace {

constexpr int kMouseButtons = 3;
constexpr int kKeySlots = 512;

struct FingerEvent {
    enum class Type { Down, Move, Up, Cancel } type;
    Vector2 position;
};

// One record per finger id, kept from its first queued event until the frame after its touch ends.
// An id that goes down again reuses a record that still exists.
struct Finger {
    int id = 0;
    bool active = false;    // went down and has not been reported ended or cancelled yet
    bool finished = false;  // reported ended or cancelled this frame
    Vector2 position;
    float lastChangeTime = 0.0f;
    std::deque<FingerEvent> pending;
};

// A button or key: its state in this frame and the transitions waiting for later frames.
struct Switch {
    // Lasts across frames, whereas the two flags below are cleared at every advance.
    bool held = false;
    bool down = false;
    bool up = false;
};

// AdvanceSwitches indexes with the slot unchecked, so SetMouseButton and SetKey must range-check
// it before queueing.
struct Transition {
    int slot;
    bool down;
};

struct InputState {
    // Sum of the frame times so far, in seconds; touches measure their intervals against it.
    float time = 0.0f;
    bool hasClock = false;
    std::int64_t lastFrame = 0;  // DeviceClock monotonic ticks

    std::vector<Finger> fingers;  // in the order they first went down
    std::vector<Touch> touches;
    bool touchSupported = true;

    std::array<Switch, kMouseButtons> mouse{};
    std::vector<Transition> mouseQueue;
    Vector2 mousePosition;  // this frame's position
    Vector2 pendingMousePosition;
    Vector2 mouseDelta;
    float mouseSensitivity = 0.1f;
    Vector2 scrollDelta;  // this frame's wheel
    Vector2 pendingScroll;

    std::string inputString;  // this frame's typed text
    std::string pendingText;

    // Indexed by the numeric value of the KeyCode; see KeySlot.
    std::array<Switch, kKeySlots> keys{};
    std::vector<Transition> keyQueue;

    // Set by ResetInputAxes and cleared by the next BeginFrame. It masks readings without altering
    // the switches.
    bool resetThisFrame = false;
    Vector3 acceleration{0.0f, 0.0f, -1.0f};
    Event<> updateMouse;
};

}  // namespace

// Completes the type the header only declares, while the helpers here work on the plain InputState
// base.
struct Input::State : InputState {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::Input::State);

namespace engine {

namespace {

InputState& GetState() {
    return EngineModule<Input::State>::Require();
}

// Adding a finger may reallocate the vector, so the returned reference must not be held across
// another call.
Finger& FingerById(InputState& state, int fingerId) {
    for (Finger& finger : state.fingers) {
        if (finger.id == fingerId) {
            return finger;
        }
    }
    state.fingers.push_back(Finger{fingerId, false, false, {}, 0.0f, {}});
    return state.fingers.back();
}

// Any event creates a record for an unknown id; if no "down" is among its events, the next
// BeginFrame drops it again.
void Feed(int fingerId, FingerEvent event) {
    FingerById(GetState(), fingerId).pending.push_back(event);
}

// Applies at most one transition per switch this frame, in the order they were fed; the rest
// stay queued. A transition that changes nothing (down while held) is dropped.
template <std::size_t N>
void AdvanceSwitches(std::array<Switch, N>& switches, std::vector<Transition>& queue) {
    for (Switch& s : switches) {
        s.down = false;
        s.up = false;
    }
    // With down, up, down queued for one key, three successive frames report down, up and down.
    std::array<bool, N> changed{};
    std::vector<Transition> later;
    for (const Transition& t : queue) {
        Switch& s = switches[static_cast<std::size_t>(t.slot)];
        // Deferred without testing for redundancy, because the switch's state may be different by
        // the time its turn comes.
        if (changed[static_cast<std::size_t>(t.slot)]) {
            later.push_back(t);
            continue;
        }
        if (t.down == s.held) {
            continue;
        }
        s.held = t.down;
        s.down = t.down;
        s.up = !t.down;
        changed[static_cast<std::size_t>(t.slot)] = true;
    }
    queue.swap(later);
}

// Turns a finger's queued events into at most one touch for this frame; false means there is
// nothing to report.
bool AdvanceFinger(InputState& state, Finger& finger, Touch& touch) {
    auto& pending = finger.pending;
    if (!finger.active) {
        // Only a finger going down starts a touch; stray moves or lifts before it mean nothing.
        while (!pending.empty() && pending.front().type != FingerEvent::Type::Down) {
            pending.pop_front();
        }
        if (pending.empty()) {
            return false;
        }
        finger.active = true;
        finger.position = pending.front().position;
        finger.lastChangeTime = state.time;
        // Only the "down" is consumed. Moves and a lift queued behind it wait for the next frame,
        // so even a quick tap shows Began and then Ended.
        pending.pop_front();
        touch = Touch{finger.id, TouchPhase::Began, finger.position, {}, 0.0f};
        return true;
    }
    Vector2 position = finger.position;
    TouchPhase phase = TouchPhase::Stationary;
    // Moves collapse into the last position, and the loop stops at the first lift or cancel. Moves
    // to (10, 10) and (12, 10) and a lift at (15, 10) give one Ended at (15, 10); a "down" queued
    // after that starts a new touch next frame.
    while (!pending.empty()) {
        const FingerEvent event = pending.front();
        if (event.type == FingerEvent::Type::Move || event.type == FingerEvent::Type::Down) {
            position = event.position;  // a second "down" of a held finger is only a position
            pending.pop_front();
            continue;
        }
        pending.pop_front();
        if (event.type == FingerEvent::Type::Up) {
            position = event.position;
            phase = TouchPhase::Ended;
        } else {
            // A cancel carries no real position, so the last known one is kept.
            phase = TouchPhase::Canceled;
        }
        break;
    }
    // Exact comparison: any movement at all, however small, is a move.
    const bool moved = position.x != finger.position.x || position.y != finger.position.y;
    // An end or cancel outranks movement; the distance covered still shows in the touch's delta.
    if (phase == TouchPhase::Stationary && moved) {
        phase = TouchPhase::Moved;
    }
    // The time runs from the last change, not the last frame: with 0.02 s frames, two still frames
    // followed by a move report 0.02, 0.04 and 0.06. The delta needs the old finger.position,
    // which is overwritten only below.
    touch = Touch{finger.id, phase, position, position - finger.position, state.time - finger.lastChangeTime};
    if (phase != TouchPhase::Stationary) {
        finger.lastChangeTime = state.time;
    }
    finger.position = position;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        finger.active = false;
        // Keeps the record past the cleanup at the end of this BeginFrame; the next one removes it
        // unless new events are waiting.
        finger.finished = true;
    }
    return true;
}

// Accepts 1 to 511. Zero and values outside the table give -1, which readers answer with false and
// SetKey ignores.
int KeySlot(KeyCode key) {
    const int slot = static_cast<int>(key);
    return slot > 0 && slot < kKeySlots ? slot : -1;
}

bool Blocked() {
    return GetState().resetThisFrame;
}

}  // namespace

// Measures the time since the previous call and passes it on. The first call has no earlier
// reading and counts as 0 seconds.
void Input::BeginFrame() {
    InputState& state = GetState();
    const std::int64_t now = DeviceClock::MonotonicTicks();
    // A tick is 100 ns, so 5,000,000 ticks give 0.5 s. Subtracting as integers before narrowing to
    // float keeps the precision that large tick counts would lose.
    const float elapsed =
        state.hasClock ? static_cast<float>(static_cast<double>(now - state.lastFrame) * 1e-7) : 0.0f;
    state.hasClock = true;
    state.lastFrame = now;
    BeginFrame(elapsed);
}

void Input::BeginFrame(float unscaledDeltaTime) {
    InputState& state = GetState();
    // A negative step counts as zero, so touch intervals never run backwards.
    state.time += std::max(0.0f, unscaledDeltaTime);
    state.resetThisFrame = false;

    // Fingers reported ended last frame are gone unless they went down again since.
    std::erase_if(state.fingers, [](const Finger& f) { return f.finished && f.pending.empty(); });
    state.touches.clear();
    for (Finger& finger : state.fingers) {
        // Cleared before AdvanceFinger, which sets it again if the touch ends in this frame.
        finger.finished = false;
        Touch touch;
        if (AdvanceFinger(state, finger, touch)) {
            state.touches.push_back(touch);
        }
    }
    // Removes records whose events were all stray, such as a move without a "down".
    std::erase_if(state.fingers,
                  [](const Finger& f) { return !f.active && !f.finished && f.pending.empty(); });

    AdvanceSwitches(state.mouse, state.mouseQueue);
    AdvanceSwitches(state.keys, state.keyQueue);
    // Must come before mousePosition is overwritten. Several positions fed in one frame count as
    // their net movement: from (10, 10) by way of (14, 10) to (13, 12) is (3, 2).
    state.mouseDelta = state.pendingMousePosition - state.mousePosition;
    state.mousePosition = state.pendingMousePosition;
    state.scrollDelta = state.pendingScroll;
    state.pendingScroll = Vector2::Zero();
    // The swap hands over the typed text without copying; the clear then discards last frame's
    // text, which ended up in the pending buffer.
    state.inputString.swap(state.pendingText);
    state.pendingText.clear();

    // Raised last so that handlers see the finished frame. Input they feed goes to the queues and
    // shows up in the next one.
    state.updateMouse.Invoke();
}

Event<>& Input::UpdateMouse() {
    return GetState().updateMouse;
}

int Input::TouchCount() {
    return static_cast<int>(GetState().touches.size());
}

// The reference points into this frame's list, which BeginFrame rebuilds; copy the touch to keep
// it longer.
const Touch& Input::GetTouch(int index) {
    const auto& touches = GetState().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw ArgumentOutOfRangeException("index", "Index out of bounds.");
    }
    return touches[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::Touches() {
    return GetState().touches;
}

bool Input::TouchSupported() {
    return GetState().touchSupported;
}
void Input::SetTouchSupported(bool supported) {
    GetState().touchSupported = supported;
}

// The range tests come first and guard the array index; a reset makes all three button queries
// answer false.
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && !Blocked() &&
           GetState().mouse[static_cast<std::size_t>(button)].held;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && !Blocked() &&
           GetState().mouse[static_cast<std::size_t>(button)].down;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && !Blocked() &&
           GetState().mouse[static_cast<std::size_t>(button)].up;
}

// Unlike the wheel and the axes, the position is still reported after ResetInputAxes, as are
// touches and typed text.
Vector3 Input::MousePosition() {
    return Vector3(GetState().mousePosition);
}

Vector2 Input::MouseScrollDelta() {
    const InputState& state = GetState();
    return state.resetThisFrame ? Vector2::Zero() : state.scrollDelta;
}

bool Input::GetKey(KeyCode key) {
    const int slot = KeySlot(key);
    return slot >= 0 && !Blocked() && GetState().keys[static_cast<std::size_t>(slot)].held;
}
bool Input::GetKeyDown(KeyCode key) {
    const int slot = KeySlot(key);
    return slot >= 0 && !Blocked() && GetState().keys[static_cast<std::size_t>(slot)].down;
}
bool Input::GetKeyUp(KeyCode key) {
    const int slot = KeySlot(key);
    return slot >= 0 && !Blocked() && GetState().keys[static_cast<std::size_t>(slot)].up;
}

// True for as long as any key or mouse button is held, not just in the frame it went down.
bool Input::AnyKey() {
    if (Blocked()) {
        return false;
    }
    const InputState& state = GetState();
    const auto held = [](const Switch& s) { return s.held; };
    return std::any_of(state.keys.begin(), state.keys.end(), held) ||
           std::any_of(state.mouse.begin(), state.mouse.end(), held);
}

const std::string& Input::InputString() {
    return GetState().inputString;
}

// The name is checked before the reset flag, so an unknown axis throws even in a reset frame. A
// movement of 20 pixels at the default sensitivity of 0.1 gives 2.
float Input::GetAxis(std::string_view axisName) {
    const InputState& state = GetState();
    float value;
    if (axisName == "Mouse X") {
        value = state.mouseDelta.x;
    } else if (axisName == "Mouse Y") {
        value = state.mouseDelta.y;
    } else {
        throw ArgumentException("Input Axis " + std::string(axisName) + " is not setup.", "axisName");
    }
    return state.resetThisFrame ? 0.0f : value * state.mouseSensitivity;
}

float Input::MouseSensitivity() {
    return GetState().mouseSensitivity;
}
void Input::SetMouseSensitivity(float sensitivity) {
    GetState().mouseSensitivity = sensitivity;
}

// Hides the input rather than clearing it: a key still held reads as held again next frame, but
// its "down" is not repeated.
void Input::ResetInputAxes() {
    GetState().resetThisFrame = true;
}

Vector3 Input::Acceleration() {
    return GetState().acceleration;
}
void Input::SetAcceleration(const Vector3& acceleration) {
    GetState().acceleration = acceleration;
}

void Input::FingerDown(int fingerId, const Vector2& position) {
    Feed(fingerId, {FingerEvent::Type::Down, position});
}
void Input::FingerMove(int fingerId, const Vector2& position) {
    Feed(fingerId, {FingerEvent::Type::Move, position});
}
void Input::FingerUp(int fingerId, const Vector2& position) {
    Feed(fingerId, {FingerEvent::Type::Up, position});
}
void Input::FingerCancel(int fingerId) {
    Feed(fingerId, {FingerEvent::Type::Cancel, {}});
}

// Overwrites, so the last position before BeginFrame wins, whereas wheel movement and text
// accumulate.
void Input::SetMousePosition(const Vector2& position) {
    GetState().pendingMousePosition = position;
}

// Other button numbers are silently ignored, which keeps invalid slots out of the queue.
void Input::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < kMouseButtons) {
        GetState().mouseQueue.push_back({button, down});
    }
}

void Input::SetKey(KeyCode key, bool down) {
    const int slot = KeySlot(key);
    if (slot >= 0) {
        GetState().keyQueue.push_back({slot, down});
    }
}

// Steps of 1 and 0.5 fed before one BeginFrame are reported together as 1.5, after which the sum
// restarts from zero.
void Input::AddMouseScroll(const Vector2& delta) {
    GetState().pendingScroll += delta;
}

void Input::AddText(std::string_view text) {
    GetState().pendingText.append(text);
}

}  // namespace engine
