/*
 * Turns UTF-8 text into positioned glyphs in stages: Decode yields code points, BreakLines splits
 * them into lines, and Layout aligns each line and walks a pen along it. LineWidth is the shared
 * measure behind wrapping, preferred width and alignment. No state is kept between calls; the font
 * passed in supplies all metrics.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

// Malformed input never stops decoding: a bad lead byte, a sequence cut off by the end or a wrong
// continuation byte yields one U+FFFD and advances a single byte, so the next byte is tried as a
// new lead.
std::u32string TextLayout::Decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // extra bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float TextLayout::LineWidth(Font& font, const std::u32string& line, int fontSize) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += font.Glyph(fontSize, line[i], false).advance;
        // Kerning applies between neighbours only. Layout advances its pen by the same sums, which
        // keeps centred and right-aligned lines true to this width.
        if (i + 1 < line.size()) {
            width += font.Kerning(fontSize, line[i], line[i + 1]);
        }
    }
    return width;
}

// Returns at least one line, even for empty text, and a trailing newline adds an empty one;
// PreferredSize relies on this when it subtracts 1 from the count. Spaces at a wrap point are
// dropped. With letters 10 wide and a width of 50, "hello big world" becomes three lines.
std::vector<std::u32string> TextLayout::BreakLines(Font& font, const std::u32string& text, int fontSize,
                                                   float width) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        const std::u32string paragraph = text.substr(start, end == std::u32string::npos ? end : end - start);
        if (width < 0.0f || LineWidth(font, paragraph, fontSize) <= width) {
            lines.push_back(paragraph);
        } else {
            std::u32string line;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                std::size_t wordEnd = paragraph.find(U' ', i);
                if (wordEnd == std::u32string::npos) {
                    wordEnd = paragraph.size();
                }
                const std::u32string word = paragraph.substr(i, wordEnd - i);
                const std::u32string candidate = line.empty() ? word : line + U' ' + word;
                if (LineWidth(font, candidate, fontSize) <= width) {
                    line = candidate;
                } else if (!line.empty() && LineWidth(font, word, fontSize) <= width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    // The word does not fit a line of its own: break it between letters.
                    if (!line.empty()) {
                        lines.push_back(line);
                        line.clear();
                    }
                    for (char32_t c : word) {
                        // The empty check puts at least one letter on each line, however narrow
                        // the width. The last piece stays open for the next word: at width 30,
                        // "abcdefg h" gives "abc", "def", "g h".
                        if (!line.empty() && LineWidth(font, line + c, fontSize) > width) {
                            lines.push_back(line);
                            line.clear();
                        }
                        line.push_back(c);
                    }
                }
                i = wordEnd + 1;
            }
            lines.push_back(line);
        }
        if (end == std::u32string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

Vector2 TextLayout::PreferredSize(Font& font, std::string_view text, const TextLayoutSettings& settings) {
    const auto lines = BreakLines(font, Decode(text), settings.fontSize, -1.0f);
    float width = 0.0f;
    for (const auto& line : lines) {
        width = std::max(width, LineWidth(font, line, settings.fontSize));
    }
    const float lineHeight = font.LineHeight(settings.fontSize);
    // The first line counts in full and only later ones are scaled by the spacing: three lines of
    // height 20 at spacing 1.5 need 20 + 30 * 2 = 80.
    const float height =
        text.empty() ? 0.0f
                     : lineHeight + lineHeight * settings.lineSpacing * static_cast<float>(lines.size() - 1);
    return {width, height};
}

std::vector<PlacedGlyph> TextLayout::Layout(Font& font, std::string_view text, const Rect& rect,
                                            const TextLayoutSettings& settings) {
    std::vector<PlacedGlyph> placed;
    if (text.empty()) {
        return placed;
    }
    const int size = settings.fontSize;
    std::vector<std::u32string> lines =
        BreakLines(font, Decode(text), size, settings.wrap ? rect.width : -1.0f);
    const float lineHeight = font.LineHeight(size);
    const float step = lineHeight * settings.lineSpacing;
    if (settings.truncate) {
        std::size_t fit = 0;
        // The half unit absorbs small rounding differences. With line height and step 20, a height
        // of 50 keeps two lines, as a third needs 60.
        while (fit < lines.size() && lineHeight + step * static_cast<float>(fit) <= rect.height + 0.5f) {
            ++fit;
        }
        lines.resize(fit);
    }
    // Truncation can remove every line, and size() - 1 below would then wrap around.
    if (lines.empty()) {
        return placed;
    }
    const float total = lineHeight + step * static_cast<float>(lines.size() - 1);
    // The anchor values run row by row in threes: LowerCenter is 7, so column 1 and row 2. The
    // total height covers only the lines kept.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float top = row == 0 ? rect.YMax() : row == 1 ? rect.Center().y + total * 0.5f : rect.YMin() + total;
    top = std::round(top);
    const float ascent = font.Ascent(size);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        const float width = LineWidth(font, line, size);
        float pen = column == 0   ? rect.XMin()
                    : column == 1 ? rect.Center().x - width * 0.5f
                                  : rect.XMax() - width;
        pen = std::round(pen);
        const float baseline = std::round(top - ascent - step * static_cast<float>(l));
        for (std::size_t i = 0; i < line.size(); ++i) {
            const GlyphInfo& glyph = font.Glyph(size, line[i]);
            PlacedGlyph out;
            out.codepoint = line[i];
            const float x0 = pen + glyph.minX;
            const float y1 = baseline + glyph.maxY;
            // maxY is the glyph's top above the baseline while the quad starts at its bottom:
            // baseline 100, maxY 12 and height 15 give a bottom of 97.
            out.quad = {x0, y1 - static_cast<float>(glyph.height), static_cast<float>(glyph.width),
                        static_cast<float>(glyph.height)};
            out.uv = glyph.uv;
            placed.push_back(out);
            pen += glyph.advance + (i + 1 < line.size() ? font.Kerning(size, line[i], line[i + 1]) : 0.0f);
        }
    }
    return placed;
}

}  // namespace engine
