/*
 * Checks the path helpers, from plain text edits to a search on disk. The text rules work on
 * strings alone and need no files. The checked join is tested apart from the plain one because it
 * refuses names that would leave the folder. The streaming-assets and search tests redirect
 * process-wide application paths and put the defaults back at the end. The search runs over a
 * small tree with one deliberately ambiguous file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/PathUtils.h"
#include "tests/support/TempFolder.h"

namespace {

using Modules::General::Utilities::PathPatternType;
using Modules::General::Utilities::PathUtils;

TEST(PathUtils, TextRules) {
    // The cut is made at the last dot, so "dir/file.tar.gz" loses only ".gz". The result is empty,
    // not the unchanged input, when there is no dot or when the dot is the first or last
    // character.
    const std::pair<const char*, const char*> extensions[] = {
        {"a/b.c", "a/b"}, {"dir/file.tar.gz", "dir/file.tar"},
        {"name", ""},     {".hidden", ""},
        {"a.", ""},       {"x", ""},
        {"ab.", ""},
    };
    for (const auto& [path, expected] : extensions) {
        EXPECT_EQ(PathUtils::RemovePathExtension(path), expected) << path;
    }
    EXPECT_EQ(PathUtils::RemoveLastPathComponent("a/b/c"), "a/b");
    // The only slash is at the start or the end of these two texts, and both give an empty result
    // instead of "/" or "abc".
    EXPECT_EQ(PathUtils::RemoveLastPathComponent("/abc"), "");
    EXPECT_EQ(PathUtils::RemoveLastPathComponent("abc/"), "");
    EXPECT_EQ(PathUtils::AppendPathExtension("a/b", "png"), "a/b.png");
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix("/sdcard/x")),
              "jar:file:///sdcard/x");
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix("jar:file:///a")),
              "jar:file:///a");
    // Backslashes become slashes, doubled separators shrink to one, and separators at either end
    // are dropped.
    EXPECT_EQ(PathUtils::ValidatePathSeparators("a//b\\c/"), "a/b/c");
    EXPECT_EQ(PathUtils::ValidatePathSeparators("/lead"), "lead");
    EXPECT_EQ(PathUtils::ShellString("a b"), "\"a b\"");
    EXPECT_EQ(PathUtils::AppendPathComponent("cache", "x.png"), "cache/x.png");
    // An absolute second part replaces the folder altogether, which is why names from outside go
    // through the checked join.
    EXPECT_EQ(PathUtils::AppendPathComponent("cache", "/etc/passwd"), "/etc/passwd");
}

TEST(PathUtils, CheckedJoinKeepsOutsideNamesUnderTheFolder) {
    EXPECT_EQ(PathUtils::AppendPathComponentChecked("cache", "promo/x.png"), "cache/promo/x.png");
    // Two dots are refused only as a whole path component; inside a longer name they are ordinary
    // characters.
    EXPECT_EQ(PathUtils::AppendPathComponentChecked("cache", "..x/y..z"), "cache/..x/y..z");
    // The refused names are absolute ones and ones with a ".." component. The backslash counts as
    // a separator in both checks.
    for (const char* name : {"/etc/passwd", "../x", "a/../../x", "a\\..\\x", "..", "\\x"}) {
        EXPECT_THROW(PathUtils::AppendPathComponentChecked("cache", name), engine::ArgumentException) << name;
    }
    // The explicit length keeps the zero byte in the string; built from the literal alone it would
    // end at "a", a harmless name.
    EXPECT_THROW(PathUtils::AppendPathComponentChecked("cache", std::string("a\0b", 3)),
                 engine::ArgumentException);
}

TEST(PathUtils, StreamingAssetsFiles) {
    engine::ApplicationPaths::SetStreamingAssetsPath("/data/sa");
    EXPECT_EQ(PathUtils::GetDataRoot(), "/data/sa");
    EXPECT_EQ(PathUtils::GetStreamingAssetsFile("guids"), "/data/sa/guids");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCsv("texts"), "/data/sa/texts.csv");
    EXPECT_EQ(PathUtils::GetStreamingAssetsPng("icon"), "/data/sa/icon.png");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCaf("sound"), "/data/sa/sound.caf");
    engine::ApplicationPaths::ResetToDefaults();
}

TEST(PathUtils, DirectoryPatternsMatchFromTheEnd) {
    // An empty pattern matches any directory. The others are compared from the last component
    // backwards, with case respected and a trailing slash ignored, and fail when the pattern has
    // more components than the path.
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/x/Game/Levels", ""));
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/x/Game/Levels", "Levels"));
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/x/Game/Levels/", "Game/Levels"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("/x/Game/Levels", "game/Levels"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("Levels", "Game/Levels"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("/Levels", "x/y/Levels"));
}

TEST(PathUtils, FindsTheOnePathAPatternNames) {
    TobbleTestSupport::TempFolder temp("tobble-find-path");
    const auto root = temp.Path();
    std::filesystem::create_directories(root / "A" / "Levels");
    std::filesystem::create_directories(root / "B" / "Levels");
    std::filesystem::create_directories(root / "B" / "Data");
    // Only one.json is unique in the tree; l1.json exists under both A and B to make a pattern
    // ambiguous.
    std::ofstream(root / "B" / "Data" / "one.json") << "{}";
    std::ofstream(root / "A" / "Levels" / "l1.json") << "{}";
    std::ofstream(root / "B" / "Levels" / "l1.json") << "{}";
    engine::ApplicationPaths::SetDataPath(root.string());
    engine::ScopedLogCapture log;
    engine::Application::SetDebugBuild(true);

    // The pattern is normalised to "B/Levels" before matching, and the leading B singles out one
    // of the two Levels folders.
    EXPECT_EQ(PathUtils::FindPathByPattern("/B\\Levels/", PathPatternType::Directory),
              (root / "B" / "Levels").string());
    EXPECT_EQ(PathUtils::FindPathByPattern("Data/*.json", PathPatternType::File),
              (root / "B" / "Data" / "one.json").string());
    EXPECT_EQ(PathUtils::FindPathByPattern("*.txt", PathPatternType::File), "");
    EXPECT_EQ(PathUtils::FindPathByPattern("", PathPatternType::File), "");
    // Finding one match, no match or getting an empty pattern must stay silent. This has to be
    // checked before the calls below, which do log.
    EXPECT_EQ(log->Count(), 0U);

    // Two files match; the one under A is returned and a warning tells that the choice is not
    // unique.
    EXPECT_EQ(PathUtils::FindPathByPattern("Levels/l1.json", PathPatternType::File),
              (root / "A" / "Levels" / "l1.json").string());
    EXPECT_TRUE(log->Contains(
        engine::LogLevel::Warning,
        "Found multiple paths with pattern: Levels/l1.json. It may leads to inconsistent results!"));
    // The cast makes a value that the search does not handle: it gives an empty path and a
    // warning, not an exception.
    EXPECT_EQ(PathUtils::FindPathByPattern("Levels", static_cast<PathPatternType>(3)), "");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Unknown path pattern type!"));

    // The debug flag and the paths outlive the test, so both are put back.
    engine::Application::SetDebugBuild(false);
    engine::ApplicationPaths::ResetToDefaults();
}

}  // namespace
