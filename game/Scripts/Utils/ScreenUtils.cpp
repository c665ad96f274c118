/*
 * Turns pixel size and density into inches and decides from them whether a layout counts as
 * tablet; the overloads without arguments feed the engine's current screen into the ones that take
 * values.
 */
#include "game/Scripts/Utils/ScreenUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace Utils {

float ScreenUtils::DiagonalInches(int width, int height, float dpi) {
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}

bool ScreenUtils::IsTablet(int width, int height, float dpi) {
    const int larger = std::max(width, height);
    const int smaller = std::min(width, height);
    if (smaller <= 0) {
        return false;  // no screen to measure; a zero side would divide by zero
    }
    // Integer division drops the fraction: 1999 by 1000 gives 1 and passes, 2000 by 1000 gives 2
    // and fails.
    return DiagonalInches(width, height, dpi) > TabletMinDiagonalInches && larger / smaller < 2;
}

float ScreenUtils::DeviceDiagonalSizeInInches() {
    return DiagonalInches(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi());
}

bool ScreenUtils::IsTablet() {
    return IsTablet(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi());
}

}  // namespace Utils
