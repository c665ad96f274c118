#pragma once

namespace engine {

// Padding inside a rectangle, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const noexcept { return left + right; }
    int Vertical() const noexcept { return top + bottom; }
};

}  // namespace engine
