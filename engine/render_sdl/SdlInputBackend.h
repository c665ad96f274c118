#pragma once

#include <SDL2/SDL_events.h>

#include "engine/math/Vector2.h"

namespace engine {

// Turns SDL window events into engine input: the left mouse button is finger 0; holding Left Ctrl
// while it is down adds finger 1 mirrored around the screen centre (for pinch and two-finger
// gestures); arrow keys tilt the accelerometer; Escape is the phone's back key; the wheel and typed
// text pass through. Positions become pixels from the bottom-left corner of the drawable. Driven
// by SdlWindow; tests feed it events.
class SdlInputBackend {
public:
    // Window size in window coordinates and the drawable size in pixels (they differ on high-DPI).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) noexcept;
    void HandleEvent(const SDL_Event& event);
    // Releases fingers and keys (focus lost), so nothing stays pressed.
    void ReleaseAll();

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
};

}  // namespace engine
