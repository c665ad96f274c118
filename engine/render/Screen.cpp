/*
 * Keeps the display's size, density, safe area and rotation settings in one state record and
 * serves them through static getters and setters. Each call fetches that record through
 * ScreenState(), so a setter's value is what the matching getter returns next. The setters store
 * values and do nothing else: no window is resized or turned from here.
 */
#include "engine/render/Screen.h"

#include "engine/scene/EngineModuleImpl.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

struct ScreenValues {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = 326.0f;
    // Empty until SetSafeArea is called. No function here empties it again, so from then on
    // SetSize no longer moves the safe area.
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToLandscapeRight = false;
};

}  // namespace

struct Screen::State : ScreenValues {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::Screen::State);

namespace engine {

namespace {

Screen::State& ScreenState() noexcept {
    return EngineModule<Screen::State>::Require();
}

}  // namespace

int Screen::Width() noexcept {
    return ScreenState().width;
}
int Screen::Height() noexcept {
    return ScreenState().height;
}
float Screen::Dpi() noexcept {
    return ScreenState().dpi;
}
Rect Screen::SafeArea() noexcept {
    // Without an explicit area the rectangle is built from the current size on each call: (0, 0,
    // 540, 960) with the defaults.
    return ScreenState().safeArea.value_or(
        Rect(0, 0, static_cast<float>(ScreenState().width), static_cast<float>(ScreenState().height)));
}
ScreenOrientation Screen::Orientation() noexcept {
    return ScreenState().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) noexcept {
    ScreenState().orientation = orientation;
}

bool Screen::AutorotateToPortrait() noexcept {
    return ScreenState().autorotateToPortrait;
}
void Screen::SetAutorotateToPortrait(bool allowed) noexcept {
    ScreenState().autorotateToPortrait = allowed;
}
bool Screen::AutorotateToPortraitUpsideDown() noexcept {
    return ScreenState().autorotateToPortraitUpsideDown;
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) noexcept {
    ScreenState().autorotateToPortraitUpsideDown = allowed;
}
bool Screen::AutorotateToLandscapeLeft() noexcept {
    return ScreenState().autorotateToLandscapeLeft;
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) noexcept {
    ScreenState().autorotateToLandscapeLeft = allowed;
}
bool Screen::AutorotateToLandscapeRight() noexcept {
    return ScreenState().autorotateToLandscapeRight;
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) noexcept {
    ScreenState().autorotateToLandscapeRight = allowed;
}

void Screen::SetSize(int width, int height) noexcept {
    // Sizes below 1 are raised to 1, so SetSize(0, -5) stores 1 by 1 and code that divides by the
    // width or height never meets zero.
    ScreenState().width = std::max(width, 1);
    ScreenState().height = std::max(height, 1);
}
void Screen::SetDpi(float dpi) noexcept {
    ScreenState().dpi = dpi;
}
void Screen::SetSafeArea(const Rect& area) noexcept {
    ScreenState().safeArea = area;
}
}  // namespace engine
