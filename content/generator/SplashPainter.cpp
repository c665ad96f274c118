/*
 * Paints a splash picture from flat rectangles and discs and encodes it as PNG. Shapes are given
 * in pixels of the full picture, with y from the top, and are painted from back to front, since
 * each one overwrites what lies under it. The canvas holds the pixels until they are handed to a
 * texture for encoding.
 */
#include "content/generator/SplashPainter.h"

#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace Content {

namespace {

struct Canvas {
    std::vector<engine::Color32> pixels;

    Canvas() : pixels(static_cast<std::size_t>(SplashPainter::Width) * SplashPainter::Height) {}

    // y counts from the top of the picture; the texture stores rows bottom-up.
    void Put(int x, int y, engine::Color32 color) {
        // Drops pixels outside the picture, which would otherwise land in another row or beyond
        // the buffer.
        if (x < 0 || y < 0 || x >= SplashPainter::Width || y >= SplashPainter::Height) {
            return;
        }
        // Row 0 from the top goes to the last stored row, 1919.
        const auto row = static_cast<std::size_t>(SplashPainter::Height - 1 - y);
        pixels[row * SplashPainter::Width + static_cast<std::size_t>(x)] = color;
    }
    // The right and bottom edges are excluded, so Width and Height reach exactly the last column
    // and row.
    void Fill(int left, int top, int right, int bottom, engine::Color32 color) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                Put(x, y, color);
            }
        }
    }
    void Disc(int cx, int cy, int radius, engine::Color32 color) {
        // Both ends are included: a radius of 26 gives a disc 53 pixels across.
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                const long dx = x - cx;
                const long dy = y - cy;
                if (dx * dx + dy * dy <= static_cast<long>(radius) * radius) {
                    Put(x, y, color);
                }
            }
        }
    }
};

}  // namespace

std::vector<std::uint8_t> SplashPainter::PaintPng() {
    const engine::Color32 backdrop(34, 40, 64, 255);
    const engine::Color32 ground(58, 120, 84, 255);
    const engine::Color32 skin(246, 170, 74, 255);
    const engine::Color32 white(250, 250, 246, 255);
    const engine::Color32 dark(24, 24, 32, 255);
    const engine::Color32 cheek(232, 112, 96, 255);

    Canvas canvas;
    // Covers every pixel, so nothing of the canvas's initial contents remains.
    canvas.Fill(0, 0, Width, Height, backdrop);
    // The strip takes rows 1500 to 1919 and replaces the backdrop there.
    canvas.Fill(0, 1500, Width, Height, ground);
    // The face.
    canvas.Disc(540, 860, 330, skin);
    // Eyes, pupils, cheeks and mouth follow the skin disc, which would hide them if it came later.
    canvas.Disc(420, 780, 78, white);
    canvas.Disc(660, 780, 78, white);
    canvas.Disc(436, 792, 34, dark);
    canvas.Disc(644, 792, 34, dark);
    canvas.Disc(360, 950, 44, cheek);
    canvas.Disc(720, 950, 44, cheek);
    canvas.Fill(450, 1010, 630, 1040, dark);
    // A row of three loading dots under the face.
    for (int dot = 0; dot < 3; ++dot) {
        // The centres are 440, 540 and 640, so the row is centred on the middle column of the 1080
        // wide picture.
        canvas.Disc(440 + dot * 100, 1330, 26, white);
    }

    auto texture = engine::Texture2D::Create(Width, Height);
    texture->SetPixels32(canvas.pixels);
    return texture->EncodeToPNG();
}

}  // namespace Content
