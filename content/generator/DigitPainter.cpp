/*
 * Paints a digit as a seven-segment figure into a transparent pixel buffer and returns it as PNG
 * bytes. A bit mask per digit selects boxes from a fixed segment table, and the selected boxes are
 * drawn twice: first enlarged in a dark colour, then at their own size in a light one. Boxes count
 * y from the top while the buffer starts with the bottom row, so the flip is made where a pixel is
 * written.
 */
#include "content/generator/DigitPainter.h"

#include <array>
#include <stdexcept>

#include "engine/math/Color32.h"
#include "engine/render/ImageCodec.h"

namespace Content {

namespace {

// Segments a..g: top, top right, bottom right, bottom, bottom left, top left, middle.
constexpr std::array<std::uint8_t, 10> SegmentsOf = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                     0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Left and top are inside the box, right and bottom are just outside it.
struct Box {
    int left, top, right, bottom;  // y from the top
};

constexpr int T = 9;  // segment thickness
constexpr int M = 6;  // margin
// Height 72 gives 36. T / 2 rounds down to 4, so the middle bar covers rows 32 to 39, one row
// thinner than T.
constexpr int Mid = DigitPainter::Height / 2;

constexpr std::array<Box, 7> Segments = {{
    {M + T, M, DigitPainter::Width - M - T, M + T},                                                     // a
    {DigitPainter::Width - M - T, M + T, DigitPainter::Width - M, Mid - T / 2},                         // b
    {DigitPainter::Width - M - T, Mid + T / 2, DigitPainter::Width - M, DigitPainter::Height - M - T},  // c
    {M + T, DigitPainter::Height - M - T, DigitPainter::Width - M - T, DigitPainter::Height - M},       // d
    {M, Mid + T / 2, M + T, DigitPainter::Height - M - T},                                              // e
    {M, M + T, M + T, Mid - T / 2},                                                                     // f
    {M + T, Mid - T / 2, DigitPainter::Width - M - T, Mid + T / 2},                                     // g
}};

}  // namespace

std::vector<std::uint8_t> DigitPainter::PaintPng(int digit) {
    if (digit < 0 || digit > 9) {
        throw std::out_of_range("DigitPainter: a digit is 0..9");
    }
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(Width) * Height,
                                        engine::Color32(0, 0, 0, 0));
    // Grows the box by `grow` pixels on each side; the bounds test keeps a box near the edge from
    // writing outside the buffer.
    auto fill = [&](const Box& box, int grow, engine::Color32 color) {
        for (int y = box.top - grow; y < box.bottom + grow; ++y) {
            for (int x = box.left - grow; x < box.right + grow; ++x) {
                if (x >= 0 && y >= 0 && x < Width && y < Height) {
                    pixels[static_cast<std::size_t>(Height - 1 - y) * Width + static_cast<std::size_t>(x)] =
                        color;
                }
            }
        }
    };
    // Bit s of the mask belongs to Segments[s], so the two tables must keep the same order.
    const std::uint8_t lit = SegmentsOf[static_cast<std::size_t>(digit)];
    for (std::size_t s = 0; s < Segments.size(); ++s) {
        if ((lit >> s) & 1U) {
            fill(Segments[s], 2, engine::Color32(30, 24, 36, 255));
        }
    }
    // A separate pass: drawn together, the rim of a later segment would cover the ends of a lit
    // neighbour.
    for (std::size_t s = 0; s < Segments.size(); ++s) {
        if ((lit >> s) & 1U) {
            fill(Segments[s], 0, engine::Color32(255, 246, 222, 255));
        }
    }
    return engine::ImageCodec::EncodePng(pixels, Width, Height);
}

}  // namespace Content
