/*
 * Paints two face icons from discs and rectangles and encodes them as PNG. Both painters lay
 * shapes on a square transparent canvas whose coordinates are thousandths of its side, and the
 * canvas turns them into pixels. A later shape replaces the pixels of an earlier one without
 * blending, so the order of the calls decides what is seen.
 */
#include "content/generator/NotificationIconPainter.h"

#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace Content {

namespace {

struct Canvas {
    int size;
    std::vector<engine::Color32> pixels;

    explicit Canvas(int side)
        : size(side),
          pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side),
                 engine::Color32(0, 0, 0, 0)) {}

    // y counts from the top; the texture stores rows bottom-up.
    void Put(int x, int y, engine::Color32 color) {
        // Shapes may reach over the edge: the part outside is dropped.
        if (x < 0 || y < 0 || x >= size || y >= size) {
            return;
        }
        const auto row = static_cast<std::size_t>(size - 1 - y);
        pixels[row * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] = color;
    }
    // Shapes in units of 1/1000 of the side, so both sizes draw the same face.
    void Disc(int cx, int cy, int radius, engine::Color32 color) {
        // Multiplies before dividing, as cx / 1000 alone would round to 0. On the 96 pixel canvas
        // a centre of 500 becomes 48 and a radius of 440 becomes 42 (42.24 rounded down).
        const long x0 = static_cast<long>(cx) * size / 1000;
        const long y0 = static_cast<long>(cy) * size / 1000;
        const long r = static_cast<long>(radius) * size / 1000;
        for (long y = y0 - r; y <= y0 + r; ++y) {
            for (long x = x0 - r; x <= x0 + r; ++x) {
                // Compares squares, so no root is needed; the edge is hard, with no partly
                // transparent pixels.
                if ((x - x0) * (x - x0) + (y - y0) * (y - y0) <= r * r) {
                    Put(static_cast<int>(x), static_cast<int>(y), color);
                }
            }
        }
    }
    // The right and bottom edges are excluded. At size 96 the span 330 to 670 becomes columns 31
    // to 63.
    void Fill(int left, int top, int right, int bottom, engine::Color32 color) {
        for (long y = static_cast<long>(top) * size / 1000; y < static_cast<long>(bottom) * size / 1000;
             ++y) {
            for (long x = static_cast<long>(left) * size / 1000; x < static_cast<long>(right) * size / 1000;
                 ++x) {
                Put(static_cast<int>(x), static_cast<int>(y), color);
            }
        }
    }
    std::vector<std::uint8_t> Png() const {
        auto texture = engine::Texture2D::Create(size, size);
        texture->SetPixels32(pixels);
        return texture->EncodeToPNG();
    }
};

}  // namespace

std::vector<std::uint8_t> NotificationIconPainter::PaintSmallPng() {
    const engine::Color32 white(255, 255, 255, 255);
    const engine::Color32 clear(0, 0, 0, 0);
    Canvas canvas(SmallSize);
    canvas.Disc(500, 500, 440, white);
    // Writing the clear colour cuts holes in the white disc, so the eyes and mouth must come after
    // it.
    canvas.Disc(350, 420, 90, clear);
    canvas.Disc(650, 420, 90, clear);
    canvas.Fill(330, 660, 670, 720, clear);
    return canvas.Png();
}

std::vector<std::uint8_t> NotificationIconPainter::PaintLargePng() {
    const engine::Color32 backdrop(34, 40, 64, 255);
    const engine::Color32 skin(246, 170, 74, 255);
    const engine::Color32 white(250, 250, 246, 255);
    const engine::Color32 dark(24, 24, 32, 255);
    const engine::Color32 cheek(232, 112, 96, 255);
    Canvas canvas(LargeSize);
    // Painted from back to front: backdrop, skin, eyes, pupils, cheeks, mouth.
    canvas.Disc(500, 500, 490, backdrop);
    canvas.Disc(500, 500, 400, skin);
    canvas.Disc(360, 420, 95, white);
    canvas.Disc(640, 420, 95, white);
    // The pupils sit 18 units nearer the middle than the eye whites and 14 lower.
    canvas.Disc(378, 434, 42, dark);
    canvas.Disc(622, 434, 42, dark);
    canvas.Disc(290, 620, 54, cheek);
    canvas.Disc(710, 620, 54, cheek);
    canvas.Fill(390, 690, 610, 730, dark);
    return canvas.Png();
}

}  // namespace Content
