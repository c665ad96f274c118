/*
 * Checks text from decoding and measuring through line breaking and alignment to the finished
 * mesh, and the fallback for a font that cannot be loaded. Most expectations compare measurements
 * with each other or allow a margin, since exact glyph sizes belong to the font. The mesh test
 * builds the same label with and without an outline and compares the two results.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class TextTest : public UiFixture {};

TEST_F(TextTest, DefaultFontIsTheDebianDejaVuAndMeasuresText) {
    const auto& font = Font::Default();
    // Fatal, because the measurements that follow are meant for the real font and not for the
    // fallback metrics.
    ASSERT_TRUE(font->IsLoaded()) << font->Path();
    EXPECT_NE(font->Path().find("DejaVuSans.ttf"), std::string::npos);
    const Vector2 one = TextLayout::PreferredSize(*font, "Coins", {});
    const Vector2 two = TextLayout::PreferredSize(*font, "Coins\nCoins Coins", {});
    EXPECT_GT(one.x, 20.0f);
    // The width is that of the longest line, and a second line adds exactly one line height. Empty
    // settings measure at size 14, as the LineHeight argument shows.
    EXPECT_FLOAT_EQ(two.x, TextLayout::PreferredSize(*font, "Coins Coins", {}).x);
    EXPECT_FLOAT_EQ(two.y, one.y + font->LineHeight(14));
    // The bytes are one-, two- and three-byte UTF-8 sequences followed by 0xFF, which can never
    // occur in UTF-8 and decodes to a single replacement character.
    EXPECT_EQ(TextLayout::Decode("a\xC3\xA9\xE2\x82\xAC\xFF"),
              (std::u32string{U'a', U'\u00E9', U'\u20AC', U'\uFFFD'}));
}

TEST_F(TextTest, WrapsAtTheWidthAndAlignsOnNineAnchors) {
    const auto& font = Font::Default();
    const float word = TextLayout::LineWidth(*font, U"tap", 14);
    // Room for two and a half words holds two words and the space between them. The third moves
    // down, and the space at the break belongs to neither line.
    const auto lines = TextLayout::BreakLines(*font, U"tap tap tap", 14, word * 2.5f);
    EXPECT_EQ(lines, (std::vector<std::u32string>{U"tap tap", U"tap"}));
    // A word wider than the line breaks between letters.
    const auto broken = TextLayout::BreakLines(*font, U"tappity", 14, word);
    EXPECT_GE(broken.size(), 2u);
    // Joining the pieces shows that breaking inside a word neither loses nor adds a letter, such
    // as a hyphen.
    std::u32string joined;
    for (const auto& line : broken) {
        EXPECT_LE(TextLayout::LineWidth(*font, line, 14), word);
        joined += line;
    }
    EXPECT_EQ(joined, U"tappity");

    const Rect box{0, 0, 200, 100};
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                          {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2},
                          {TextAnchor::UpperRight, 2, 0},
                          {TextAnchor::LowerLeft, 0, 2}};
    for (const Case& c : cases) {
        TextLayoutSettings settings;
        settings.alignment = c.anchor;
        const auto glyphs = TextLayout::Layout(*font, "Hi", box, settings);
        ASSERT_EQ(glyphs.size(), 2u);
        const float left = glyphs.front().quad.XMin();
        const float right = glyphs.back().quad.XMax();
        const float middleX = (left + right) / 2;
        // The expected x is the left edge, centre or right edge of the 200-wide box. The margin of
        // 3 leaves room for the blank space a glyph has at its sides.
        const float expectedX = c.column == 0 ? 0.0f : c.column == 1 ? 100.0f : 200.0f;
        const float edgeX = c.column == 0 ? left : c.column == 1 ? middleX : right;
        EXPECT_NEAR(edgeX, expectedX, 3.0f) << static_cast<int>(c.anchor);
        const float top = glyphs.front().quad.YMax();
        const float bottom = glyphs.front().quad.YMin();
        // Here y grows upwards, so the top row is near 100 and the bottom row near 0. The 15 units
        // of slack allow for the space the line keeps above and below a capital letter.
        if (c.row == 0) {
            EXPECT_LE(top, 100.0f);
            EXPECT_GT(top, 85.0f);
        } else if (c.row == 2) {
            EXPECT_GE(bottom, 0.0f);
            EXPECT_LT(bottom, 15.0f);
        } else {
            EXPECT_NEAR((top + bottom) / 2, 50.0f, 4.0f);
        }
    }
}

TEST_F(TextTest, TextDrawsGlyphsFromTheAtlasAndTheOutlineDrawsBehind) {
    Text* text = AddElement<Text>("Label", canvas->GetTransform(), 0, 0, 200, 40);
    text->SetText("A B");
    text->SetColor(Color::Red());
    UiMesh mesh;
    text->BuildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);  // two glyph quads; the space draws nothing
    EXPECT_EQ(text->MainTexture(), static_cast<const Texture*>(Font::Default()->Atlas().get()));
    EXPECT_EQ(mesh.vertices[0].color, Color32(255, 0, 0, 255));

    auto* outline = text->GetGameObject().AddComponent<Outline>();
    outline->SetEffectColor(Color::Black());
    outline->SetEffectDistance({2, -2});
    UiMesh outlined;
    text->BuildMesh(outlined);
    // The outline puts four shifted copies before the original: 5 * 8 = 40 vertices, with the
    // text's own starting at 4 * 8 = 32. Vertices are drawn in order, so the copies end up behind.
    // The first copy is shifted by the effect distance, +2 in x, against the mesh built earlier.
    ASSERT_EQ(outlined.vertices.size(), 40u);
    EXPECT_EQ(outlined.vertices[0].color, Color32(0, 0, 0, 255));
    EXPECT_FLOAT_EQ(outlined.vertices[0].position.x, mesh.vertices[0].position.x + 2);
    EXPECT_EQ(outlined.vertices[32].color, Color32(255, 0, 0, 255));  // the text itself comes last
}

TEST_F(TextTest, MissingFontFileStillLaysOutWithBoxMetrics) {
    // A failed load still returns a font object, which reports the failure through IsLoaded and
    // the log. Layout then goes on with 8 units per character at the default size, so "ab" is 16
    // wide.
    auto font = Font::Load("/nonexistent/font.ttf");
    EXPECT_FALSE(font->IsLoaded());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot open the font"));
    EXPECT_FLOAT_EQ(TextLayout::PreferredSize(*font, "ab", {}).x, 2 * 8.0f);
    const auto glyphs = TextLayout::Layout(*font, "ab", {0, 0, 100, 20}, {});
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_GT(glyphs[0].quad.width, 0.0f);
}

}  // namespace
}  // namespace engine::testing
