#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Font;

// The nine places text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// One glyph placed by a layout, in the rectangle's local space (y up).
struct PlacedGlyph {
    char32_t codepoint = 0;
    Rect quad;  // may be empty (spaces)
    Rect uv;
};

struct TextLayoutSettings {
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at the rectangle's width
    bool truncate = false;  // drop lines that do not fit the height
    float lineSpacing = 1.0f;
};

// Lays text out with a font: lines at newlines and, when wrapping, at spaces (a word wider than
// the rectangle breaks between letters), aligned on one of nine anchors, pen positions on whole
// units. Used by Text for drawing and by layout for preferred sizes; measuring draws no glyphs.
class TextLayout {
public:
    static std::u32string Decode(std::string_view utf8);
    // The lines the text breaks into for a width (no limit below 0).
    static std::vector<std::u32string> BreakLines(Font& font, const std::u32string& text, int fontSize,
                                                  float width);
    static float LineWidth(Font& font, const std::u32string& line, int fontSize);
    // Width of the widest unwrapped line, height of all lines.
    static Vector2 PreferredSize(Font& font, std::string_view text, const TextLayoutSettings& settings);
    static std::vector<PlacedGlyph> Layout(Font& font, std::string_view text, const Rect& rect,
                                           const TextLayoutSettings& settings);
};

}  // namespace engine
