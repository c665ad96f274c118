#pragma once

#include <SDL2/SDL_events.h>

#include <array>

#include "engine/math/Vector2.h"

namespace engine {

// Turns SDL window events into engine input: the left mouse button is finger 0; holding Left Ctrl
// while it is down adds finger 1 mirrored around the screen centre (for pinch and two-finger
// gestures); arrow keys tilt the accelerometer; Escape is the phone's back key; the wheel and typed
// text pass through. Positions become pixels from the bottom-left corner of the drawable. Driven
// by SdlWindow; tests feed it events.
// F1 and F2 stand in for a hand of four fingers (ids 20 to 23, at StandInFingerPoints): pressing
// either puts the four down; releasing F1 lifts them one a frame (the last first), releasing F2
// lifts them together.
class SdlInputBackend {
public:
    // Window size in window coordinates and the drawable size in pixels (they differ on high-DPI).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) noexcept;
    void HandleEvent(const SDL_Event& event);
    // Releases fingers and keys (focus lost), so nothing stays pressed.
    void ReleaseAll();
    // Once a frame before the events: lifts one finger of a released F1 hand.
    void BeginFrame();

    static constexpr int StandInFirstFinger = 20;
    static constexpr int StandInFingers = 4;
    // Where the four stand-in fingers touch in a drawable of that size (pixels from the bottom-left):
    // the left side at mid-height, where the HUD has no controls.
    static std::array<Vector2, 4> StandInFingerPoints(int pixelWidth, int pixelHeight) noexcept;

    bool SecondFingerDown() const noexcept { return _secondFinger; }

private:
    Vector2 ToPixels(int x, int y) const noexcept;
    Vector2 Mirror(const Vector2& p) const noexcept;
    void UpdateTilt();

    int _windowWidth = 1;
    int _windowHeight = 1;
    int _pixelWidth = 1;
    int _pixelHeight = 1;
    bool _fingerDown = false;
    bool _secondFinger = false;
    bool _ctrl = false;
    Vector2 _last;
    bool _arrows[4] = {};  // up, down, right, left
    int _handDown = 0;     // stand-in fingers down (ids from StandInFirstFinger)
    bool _handLifting = false;
    void HandKey(bool down, bool together);
};

}  // namespace engine
