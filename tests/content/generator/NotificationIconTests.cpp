/*
 * Compares the small and large committed notification icons byte for byte with the painter's
 * present output, then decodes each file to check its dimensions. Both icons go through the same
 * loop, driven by a table of path, painted bytes and size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "content/generator/NotificationIconPainter.h"
#include "engine/render/Texture2D.h"

namespace NotificationIconTests {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The icon names of AppNotificationSettings name these generated resources; after changing the
// painter, run scripts/make-content.
TEST(NotificationIconTest, CommittedIconsAreWhatThePainterDraws) {
    struct Case {
        const char* file;
        std::vector<std::uint8_t> painted;
        int size;
    };
    // Both icons are painted while this table is built, before a file is looked at.
    const Case cases[] = {
        {"content/res/drawable/app_icon_small.png", Content::NotificationIconPainter::PaintSmallPng(),
         Content::NotificationIconPainter::SmallSize},
        {"content/res/drawable/app_icon_large.png", Content::NotificationIconPainter::PaintLargePng(),
         Content::NotificationIconPainter::LargeSize},
    };
    for (const Case& c : cases) {
        // A missing file ends the whole test here, so the second icon goes unchecked when the
        // first is absent.
        ASSERT_TRUE(fs::exists(c.file)) << "run scripts/make-content";
        const auto committed = Bytes(c.file);
        EXPECT_TRUE(committed == c.painted)
            << c.file << " differs from the painter: run scripts/make-content";
        auto texture = engine::Texture2D::FromImage(committed);
        ASSERT_TRUE(texture) << c.file;
        // One size serves for both dimensions because the icons are square.
        EXPECT_EQ(texture->Width(), c.size);
        EXPECT_EQ(texture->Height(), c.size);
    }
}

}  // namespace
}  // namespace NotificationIconTests
