#include "engine/render/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

struct State {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = 326.0f;
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

State& S() noexcept {
    static State state;
    return state;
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
void Screen::Reset() noexcept {
    S() = State();
}

}  // namespace engine
