#pragma once

#include <cstdint>
#include <vector>

namespace Content {

// Draws the pictures of the digits 0 to 9 that weapon countdowns show (seven bold segments, white
// with a dark rim, on a clear ground), written to content/Resources/Sprites/Weapons/Digits/<d>.png.
// Deterministic: the same bytes every run.
class DigitPainter {
public:
    static constexpr int Width = 48;
    static constexpr int Height = 72;
    static constexpr const char* Folder = "content/Resources/Sprites/Weapons/Digits";

    // The PNG bytes of one digit (0..9).
    static std::vector<std::uint8_t> PaintPng(int digit);
};

}  // namespace Content
