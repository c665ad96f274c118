#pragma once

#include <cstdint>
#include <vector>

namespace Content {

// Draws the two notification icons of the Android build (resources "app_icon_small" and
// "app_icon_large" under content/res/drawable): the small one a white face silhouette on a clear
// background (the status bar tints it), the large one the coloured round face. Deterministic.
class NotificationIconPainter {
public:
    static constexpr int SmallSize = 96;
    static constexpr int LargeSize = 256;

    static std::vector<std::uint8_t> PaintSmallPng();
    static std::vector<std::uint8_t> PaintLargePng();
};

}  // namespace Content
