#pragma once

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// The display the game draws on: size in pixels, density, the safe area and the orientation. The
// window back-end sets them as the window changes; headless runs keep a phone-like portrait screen.
class Screen {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int Width() noexcept;
    static int Height() noexcept;
    static float Dpi() noexcept;
    // The area not covered by notches and rounded corners, in pixels (the whole screen on desktop).
    static Rect SafeArea() noexcept;
    static ScreenOrientation Orientation() noexcept;
    static void SetOrientation(ScreenOrientation orientation) noexcept;

    // Which orientations automatic rotation may turn to. The build's setting gives them at start-up
    // (portrait only until it is applied); the desktop window never rotates, so they only record.
    static bool AutorotateToPortrait() noexcept;
    static void SetAutorotateToPortrait(bool allowed) noexcept;
    static bool AutorotateToPortraitUpsideDown() noexcept;
    static void SetAutorotateToPortraitUpsideDown(bool allowed) noexcept;
    static bool AutorotateToLandscapeLeft() noexcept;
    static void SetAutorotateToLandscapeLeft(bool allowed) noexcept;
    static bool AutorotateToLandscapeRight() noexcept;
    static void SetAutorotateToLandscapeRight(bool allowed) noexcept;

    // Back-end side: the drawable size changed (the safe area follows unless set explicitly).
    static void SetSize(int width, int height) noexcept;
    static void SetDpi(float dpi) noexcept;
    static void SetSafeArea(const Rect& area) noexcept;
};

}  // namespace engine
