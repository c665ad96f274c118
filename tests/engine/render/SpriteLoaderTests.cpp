/*
 * Writes small resource files into a temporary folder and checks what Resources returns for them
 * as sprites and sprite libraries. A sprite comes either from a JSON shape that is rasterised or
 * from a PNG image, and loaded sprites are cached by path. Missing or undecodable sprites give
 * null and a warning, while a shape or library with a bad value throws a ContentException that
 * points at the key. The cache, the record of warnings already given and the resources path are
 * global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Color32.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibraryAsset.h"
#include "engine/render/SpriteLoader.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/Resources.h"
#include "tests/support/ExpectThrow.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class SpriteLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteLoader::Register();
        // Forgets which paths were already reported, so a test that counts warnings does not
        // depend on the tests before it.
        SpriteLoader::ResetReported();
        ApplicationPaths::SetResourcesPath(folder.Path());
    }
    void TearDown() override {
        // Drops the cached sprites, so a later test that uses the same path reads its own file.
        Resources::UnloadAll();
        ApplicationPaths::ResetToDefaults();
    }
    // Creates the folders on the way and returns the full path, which the error tests compare with
    // the file named in the exception.
    std::string Write(const std::string& path, const std::string& text) {
        const std::string file = folder / path;
        Directory::CreateDirectory(Path::GetDirectoryName(file));
        File::WriteAllText(file, text);
        return file;
    }
    TobbleTestSupport::TempFolder folder;
};

TEST_F(SpriteLoaderTest, ShapesAndImagesLoadByPathNamedAfterTheirLastSegment) {
    Write("Sprites/UI/Coin.json",
          R"({"kind": 1, "width": 32, "height": 16, "color": {"r": 1, "g": 0.5, "b": 0, "a": 1},
              "pivot": {"x": 0.5, "y": 0}, "pixelsPerUnit": 32})");
    const auto coin = Resources::Load<Sprite>("Sprites/UI/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_EQ(coin->GetTexture()->Width(), 32);
    EXPECT_EQ(coin->GetTexture()->Height(), 16);
    EXPECT_FLOAT_EQ(coin->PixelsPerUnit(), 32.0f);
    EXPECT_FLOAT_EQ(coin->Pivot().y, 0.0f);
    // The middle of the 32 x 16 shape, so it is well inside the outline and has the full fill
    // colour; red 1 becomes 255.
    EXPECT_EQ(coin->GetTexture()->GetPixel32(16, 8).r, 255);
    // The same pointer, so the second load comes from the cache and rasterises nothing again.
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/UI/Coin"), coin);

    // Six pixels for an image of 3 x 2.
    std::vector<Color32> pixels(6, Color32(0, 0, 255, 255));
    Directory::CreateDirectory(folder / "Sprites");
    ASSERT_TRUE(ImageCodec::WritePng(folder / "Sprites/Splash.png", pixels, 3, 2));
    const auto splash = Resources::Load<Sprite>("Sprites/Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Name(), "Splash");
    EXPECT_EQ(splash->GetRect().width, 3.0f);
    // The far corner of the image, which shows that every column and row was read.
    EXPECT_EQ(splash->GetTexture()->GetPixel32(2, 1).b, 255);

    // A shape wins over an image of the same path.
    Write("Sprites/Splash.json", R"({"width": 8, "height": 8})");
    // The PNG sprite is still cached under this path, so it must be dropped before the new JSON
    // file can be noticed. The width then tells the two apart: 8 for the shape, 3 for the image.
    Resources::UnloadAll();
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Splash")->GetTexture()->Width(), 8);
}

// An inverted shape is filled outside its outline: a circle becomes a hole in an opaque square, with
// the anti-aliased edge the other way round; an outline ignores the flag.
TEST_F(SpriteLoaderTest, AnInvertedShapeIsFilledOutsideItsOutline) {
    Write("Sprites/Hole.json", R"({"kind": 1, "width": 40, "height": 40, "inverted": true})");
    Write("Sprites/Disc.json", R"({"kind": 1, "width": 40, "height": 40})");
    Write("Sprites/Ring.json",
          R"({"kind": 1, "width": 40, "height": 40, "filled": false, "inverted": true})");
    const auto hole = Resources::Load<Sprite>("Sprites/Hole")->GetTexture();
    const auto disc = Resources::Load<Sprite>("Sprites/Disc")->GetTexture();
    const auto ring = Resources::Load<Sprite>("Sprites/Ring")->GetTexture();
    // The centre, two corners, and points on or near the circle's edge, where coverage may be
    // partial.
    const std::pair<int, int> pixels[] = {{20, 20}, {0, 0}, {39, 39}, {39, 20}, {20, 1}, {33, 33}};
    for (const auto& [x, y] : pixels) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // The two alphas complement each other everywhere: where an edge pixel of the disc has
        // alpha 100, the hole's has 155.
        EXPECT_EQ(hole->GetPixel32(x, y).a + disc->GetPixel32(x, y).a, 255);
    }
    EXPECT_EQ(hole->GetPixel32(20, 20).a, 0);
    EXPECT_EQ(hole->GetPixel32(0, 0).a, 255);
    // A ring is clear both in its middle and in the corners. Had the flag been applied, both
    // places would be opaque.
    EXPECT_EQ(ring->GetPixel32(20, 20).a, 0);
    EXPECT_EQ(ring->GetPixel32(0, 0).a, 0);
}

TEST_F(SpriteLoaderTest, MissingOrUndecodableSpritesAreNullAndLoggedOnce) {
    Write("Sprites/Broken.png", "not an image");
    ScopedLogCapture log;
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(Resources::Load<Sprite>("Sprites/Nothing"), nullptr);
        EXPECT_EQ(Resources::Load<Sprite>("Sprites/Broken"), nullptr);
        EXPECT_EQ(Resources::Load<Sprite>("../outside"), nullptr);
    }
    // Nine loads but two entries: each of the two sprite paths is reported on its first failure
    // only, and the path that leaves the resources folder gives null without logging.
    EXPECT_EQ(log->Count(), 2u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "\"Sprites/Nothing\""));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "\"Sprites/Broken\""));
}

TEST_F(SpriteLoaderTest, ShapeErrorsNameTheFileAndTheKey) {
    // Each text has one bad value, paired with the key the error must name. A value inside a list
    // is named with its index, as in points[0].x.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"width": 100000})", "width"}, {R"({"height": 0})", "height"},
        {R"({"kind": 9})", "kind"},        {R"({"pixelsPerUnit": 0})", "pixelsPerUnit"},
        {R"({"color": "red"})", "color"},  {R"({"points": [{"x": "1"}]})", "points[0].x"},
    };
    for (const auto& [text, key] : cases) {
        const std::string file = Write("Sprites/Bad.json", text);
        // The same path is used for every case, so nothing loaded earlier may answer for the
        // rewritten file.
        Resources::UnloadAll();
        if (const auto error = TobbleTestSupport::Caught<ContentException>(
                [&] { Resources::Load<Sprite>("Sprites/Bad"); }, ::testing::Message() << text)) {
            EXPECT_EQ(error->File(), file);
            EXPECT_EQ(error->Key(), key) << text;
        }
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A library names sprites by category and label; each sprite loads by its path, and a label whose
// sprite is missing stays without one.
TEST_F(SpriteLoaderTest, SpriteLibrariesMapCategoriesAndLabelsToSprites) {
    Write("Sprites/Mouths/Smile.json", R"({"kind": 0, "width": 4, "height": 2})");
    // The first label names a sprite that exists, the second one that does not, and one of the
    // labels contains a bracket to show that labels are taken literally.
    Write("Libraries/Mouth.json", R"json({"categories": [{"name": "Mouth", "labels": [
        {"label": "Mimic_1_)", "sprite": "Sprites/Mouths/Smile"
},
        {"label": "Mimic_16_x_x", "sprite": "Sprites/Mouths/Missing"}]
}]
})json");
    const auto library = Resources::Load<SpriteLibraryAsset>("Libraries/Mouth");
    ASSERT_NE(library, nullptr);
    // Compared as pointers: the library hands out the same cached sprite that a direct load by
    // path returns.
    EXPECT_EQ(library->GetSprite("Mouth", "Mimic_1_)"), Resources::Load<Sprite>("Sprites/Mouths/Smile"));
    // Labels keep the order of the file, and the one without a sprite is still listed.
    EXPECT_EQ(library->GetCategoryLabelNames("Mouth"),
              (std::vector<std::string>{"Mimic_1_)", "Mimic_16_x_x"}));
    EXPECT_EQ(library->GetSprite("Mouth", "Mimic_16_x_x"), nullptr);
    EXPECT_EQ(Resources::Load<SpriteLibraryAsset>("Libraries/None"), nullptr);

    // The category's name is a number where a string is needed, so the load must throw instead of
    // returning null as it does for a missing library.
    Write("Libraries/Broken.json", R"({"categories": [{"name": 3}]})");
    try {
        Resources::Load<SpriteLibraryAsset>("Libraries/Broken");
        // Reached only if the load returned without throwing.
        FAIL() << "no error";
    } catch (const ContentException& error) {
        EXPECT_NE(std::string(error.what()).find("categories"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine
