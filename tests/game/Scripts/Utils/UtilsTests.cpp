/*
 * Checks small helpers: ordinal number texts, the tablet decision, sprite hash codes and folder
 * deletion. The first two run through tables of inputs and expected answers. The deletion tests
 * work on real files and symbolic links in a temporary folder, then look at what is left both
 * inside the deleted folder and at the places the links pointed to.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/FileSystemException.h"
#include "game/Scripts/Utils/AssetsUtils.h"
#include "game/Scripts/Utils/ScreenUtils.h"
#include "game/Scripts/Utils/StringUtils.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Utils::AssetsUtils;
using Utils::ScreenUtils;

TEST(StringUtils, OrdinalSuffixes) {
    // The last two digits are looked at before the last one: 101 ends in 01 and takes st, but 111
    // ends in 11 and takes th. Zero and negative numbers get no suffix.
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},       {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},
        {13, "13th"},     {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}, {112, "112th"},
        {1013, "1013th"}, {0, "0"},     {-1, "-1"},   {-21, "-21"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(Utils::StringUtils::ToOrdinalFormat(number), expected) << number;
    }
}

TEST(ScreenUtils, TabletNeedsSizeAndAShapeShorterThanTwoToOne) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // Inches are the pixel diagonal divided by the density: 1536 by 2048 has a diagonal of 2560,
    // and 2560 / 264 is about 9.7. The rows place the size limit above 5 inches and no higher than
    // about 9.4.
    const Case cases[] = {
        {1536, 2048, 264.0f, true},   // 9.7 inches, 4:3
        {2048, 1536, 264.0f, true},   // the same in landscape
        {1080, 2340, 400.0f, false},  // large but 2:1 or longer
        {1080, 1920, 480.0f, false},  // 4.6 inches
        {1300, 1950, 250.0f, true},   // 9.4 inches, 3:2
        {300, 400, 100.0f, false},    // 5 inches, 4:3
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenUtils::IsTablet(c.width, c.height, c.dpi), c.tablet) << c.width << "x" << c.height;
    }
    // An unknown density makes the diagonal infinite: only the shape decides.
    EXPECT_TRUE(std::isinf(ScreenUtils::DiagonalInches(1000, 1500, 0.0f)));
    // 1500 / 1000 is 1.5 and passes; 2000 / 1000 is exactly 2 and already counts as too long.
    EXPECT_TRUE(ScreenUtils::IsTablet(1000, 1500, 0.0f));
    EXPECT_FALSE(ScreenUtils::IsTablet(1000, 2000, 0.0f));
    // A screen without any size has no usable shape either, and must not pass as a tablet.
    EXPECT_FALSE(ScreenUtils::IsTablet(0, 0, 0.0f));
}

TEST(ScreenUtils, ReadsTheEngineScreen) {
    engine::Engine engine;
    engine::Screen::SetSize(1536, 2048);
    engine::Screen::SetDpi(264.0f);
    // The same 2560 / 264 as above, this time with the values taken from Screen instead of
    // arguments.
    EXPECT_NEAR(ScreenUtils::DeviceDiagonalSizeInInches(), 9.697f, 0.001f);
    EXPECT_TRUE(ScreenUtils::IsTablet());
}

TEST(AssetsUtils, SpriteHashIsZeroForNoSpriteOrADestroyedOne) {
    auto sprite = engine::Sprite::Create(engine::Texture2D::Create(4, 4), engine::Rect(0, 0, 4, 4));
    auto other = engine::Sprite::Create(engine::Texture2D::Create(4, 4), engine::Rect(0, 0, 4, 4));
    EXPECT_EQ(AssetsUtils::HashCodeForSprite(nullptr), 0);
    const int hash = AssetsUtils::HashCodeForSprite(sprite);
    EXPECT_EQ(AssetsUtils::HashCodeForSprite(sprite), hash);
    // Both sprites have the same size and rectangle, so the hash must tell the objects apart, not
    // their measurements.
    EXPECT_NE(AssetsUtils::HashCodeForSprite(other), hash);
    sprite->Destroy();
    // The handle itself is still not null here, so the zero comes from the sprite having been
    // destroyed.
    EXPECT_EQ(AssetsUtils::HashCodeForSprite(sprite), 0);
}

class DeleteFolders : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of the statement, so the file is written
    // out before the next step.
    static void Write(const fs::path& path) { std::ofstream(path) << "x"; }
    TobbleTestSupport::TempFolder temp{"tobble-assets-utils"};
};

TEST_F(DeleteFolders, TreeGoesWithReadOnlyFilesButLinkedTreesAndFilesStay) {
    const fs::path outside = temp.Path() / "outside";
    fs::create_directories(outside / "deep");
    Write(outside / "keep.txt");
    Write(outside / "deep" / "keep.txt");
    fs::permissions(outside / "keep.txt", fs::perms::owner_read);

    const fs::path tree = temp.Path() / "tree";
    fs::create_directories(tree / "a" / "b");
    Write(tree / "top.txt");
    Write(tree / "a" / "b" / "leaf.txt");
    fs::permissions(tree / "a" / "b" / "leaf.txt", fs::perms::owner_read);
    // Following this link while deleting would empty the outside folder, which the checks below
    // would notice.
    fs::create_directory_symlink(outside, tree / "a" / "linked-folder");
    fs::create_symlink(outside / "keep.txt", tree / "linked-file");
    // A plain existence check follows links and reports this one as missing, yet it still has to
    // be removed before its folder can go.
    fs::create_symlink(temp.Path() / "missing", tree / "dangling");

    AssetsUtils::DeleteDirectory(tree.string());

    // symlink_status looks at the entry itself and does not follow it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "deep" / "keep.txt"));
    // The link's target keeps its protection.
    EXPECT_EQ(fs::status(outside / "keep.txt").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(DeleteFolders, ALinkGivenAsTheFolderIsRemovedAsALink) {
    const fs::path target = temp.Path() / "target";
    fs::create_directories(target);
    Write(target / "keep.txt");
    fs::create_directory_symlink(target, temp.Path() / "link");
    AssetsUtils::DeleteDirectory((temp.Path() / "link").string());
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp.Path() / "link")));
    EXPECT_TRUE(fs::exists(target / "keep.txt"));
}

TEST_F(DeleteFolders, MissingFolderIsAnError) {
    // Unlike DeleteDirectoryFiles, which accepts a missing folder quietly.
    EXPECT_THROW(AssetsUtils::DeleteDirectory((temp.Path() / "none").string()), engine::FileSystemException);
}

TEST_F(DeleteFolders, FilesOnlyKeepsSubfoldersAndIgnoresAMissingFolder) {
    const fs::path folder = temp.Path() / "folder";
    fs::create_directories(folder / "sub");
    Write(folder / "one.txt");
    Write(folder / "two.txt");
    // Being read-only must not save a file from this form of deletion either.
    fs::permissions(folder / "two.txt", fs::perms::owner_read);
    Write(folder / "sub" / "inner.txt");
    AssetsUtils::DeleteDirectoryFiles(folder.string());
    EXPECT_FALSE(fs::exists(folder / "one.txt"));
    EXPECT_FALSE(fs::exists(folder / "two.txt"));
    EXPECT_TRUE(fs::exists(folder / "sub" / "inner.txt"));
    EXPECT_NO_THROW(AssetsUtils::DeleteDirectoryFiles((temp.Path() / "none").string()));
}

}  // namespace
