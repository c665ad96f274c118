#include "engine/render/Screen.h"

#include "engine/scene/EngineModuleImpl.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = 326.0f;
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToLandscapeRight = false;
};

}  // namespace

struct Screen::State : ScreenState {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::Screen::State);

namespace engine {

namespace {

ScreenState& S() noexcept {
    return EngineModule<Screen::State>::Require();
}

}  // namespace

int Screen::Width() noexcept {
    return S().width;
}
int Screen::Height() noexcept {
    return S().height;
}
float Screen::Dpi() noexcept {
    return S().dpi;
}
Rect Screen::SafeArea() noexcept {
    return S().safeArea.value_or(Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height)));
}
ScreenOrientation Screen::Orientation() noexcept {
    return S().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) noexcept {
    S().orientation = orientation;
}

bool Screen::AutorotateToPortrait() noexcept {
    return S().autorotateToPortrait;
}
void Screen::SetAutorotateToPortrait(bool allowed) noexcept {
    S().autorotateToPortrait = allowed;
}
bool Screen::AutorotateToPortraitUpsideDown() noexcept {
    return S().autorotateToPortraitUpsideDown;
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) noexcept {
    S().autorotateToPortraitUpsideDown = allowed;
}
bool Screen::AutorotateToLandscapeLeft() noexcept {
    return S().autorotateToLandscapeLeft;
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) noexcept {
    S().autorotateToLandscapeLeft = allowed;
}
bool Screen::AutorotateToLandscapeRight() noexcept {
    return S().autorotateToLandscapeRight;
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) noexcept {
    S().autorotateToLandscapeRight = allowed;
}

void Screen::SetSize(int width, int height) noexcept {
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
}
void Screen::SetDpi(float dpi) noexcept {
    S().dpi = dpi;
}
void Screen::SetSafeArea(const Rect& area) noexcept {
    S().safeArea = area;
}
}  // namespace engine
