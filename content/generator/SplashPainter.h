#pragma once

#include <cstdint>
#include <vector>

namespace Content {

// Draws the static splash picture the Android build shows while the application starts: flat
// colours only (a dark backdrop, the round character face and a ground strip), so the PNG stays
// small. Deterministic: the same bytes every run.
class SplashPainter {
public:
    static constexpr int Width = 1080;
    static constexpr int Height = 1920;

    // The PNG bytes of the picture.
    static std::vector<std::uint8_t> PaintPng();
};

}  // namespace Content
