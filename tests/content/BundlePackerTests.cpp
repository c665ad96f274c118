/*
 * Exercises the bundle packer from both sides: the repository's sample must pack repeatably, agree
 * with its own manifest and survive being written to disk, while faulty descriptions must be
 * rejected. The sample test reads content/Bundles by a relative path, so it has to run from the
 * repository root. Files the tests create go into temporary folders.
 */
#include "content/generator/BundlePacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Hash.h"
#include "engine/bundles/BundleFile.h"
#include "game/Scripts/AssetBundlesCode/Manifest.h"
#include "tests/support/TempFolder.h"

namespace {

using Content::BundlePacker;
using TobbleTestSupport::TempFolder;

// Binary mode keeps the bytes unaltered for exact comparison. A file that cannot be opened yields
// an empty vector, so it shows up as a mismatch against non-empty expected bytes.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped sample packs to the same bytes every time, each bundle passes its own checks, and
// the written folder is what the content server publishes.
TEST(BundlePackerTest, TheShippedSamplePacksTheSameEveryTimeAndReadsBack) {
    const auto first = BundlePacker::Pack("content/Bundles");
    const auto second = BundlePacker::Pack("content/Bundles");
    EXPECT_EQ(first.manifest, second.manifest);
    // Stops the test on a wrong count, because the bundles are indexed directly further down.
    ASSERT_EQ(first.bundles.size(), 3u);
    for (std::size_t i = 0; i < first.bundles.size(); ++i) {
        EXPECT_EQ(first.bundles[i].bytes, second.bundles[i].bytes) << first.bundles[i].name;
    }

    const auto manifest = AssetBundlesCode::Manifest::Deserialize(first.manifest);
    ASSERT_NE(manifest, nullptr);
    // The order is part of the check. Names are in byte order, where the capital T (84) comes
    // before d (100) and s (115).
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"Tobble.asset", "defaultarena", "shared"}));
    EXPECT_EQ(manifest->GetAllDependencies("defaultarena"), std::vector<std::string>{"shared"});
    for (const auto& bundle : first.bundles) {
        EXPECT_EQ(manifest->GetAssetBundleCrc(bundle.name), engine::Hash::Crc32(bundle.bytes));
        EXPECT_EQ(manifest->GetAssetBundleHash(bundle.name), bundle.hash);
        EXPECT_NE(engine::BundleFile::FromBytes(bundle.bytes, bundle.crc, bundle.hash), nullptr)
            << bundle.name;
    }
    // The packed list is ordered differently from the manifest: shared is at 0 and defaultarena,
    // which depends on it, at 1.
    const auto arena = engine::BundleFile::FromBytes(first.bundles[1].bytes);
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->Contains("Assets/Configs/Arenas/DefaultArena.asset"));
    const auto shared = engine::BundleFile::FromBytes(first.bundles[0].bytes);
    ASSERT_NE(shared, nullptr);
    const auto preview = shared->Read("preview.png");
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(preview->begin(), preview->end()),
              BundlePacker::PaintPicture("ArenaPreview"));

    TempFolder out("tobble-packer");
    // The platform name serves as both the folder and the manifest's file name, hence
    // Android/Android below.
    BundlePacker::Write(first, out.Path() / "Android", "Android");
    EXPECT_EQ(FileBytes(out.Path() / "Android/Android"), first.manifest);
    for (const auto& bundle : first.bundles) {
        // Each bundle is written twice with the same content, under its hashed name and under its
        // plain name.
        EXPECT_EQ(FileBytes(out.Path() / "Android" / bundle.HashedName()), bundle.bytes);
        EXPECT_EQ(FileBytes(out.Path() / "Android" / bundle.name), bundle.bytes);
    }
}

// Descriptions the packer refuses rather than publish a manifest no client could use.
TEST(BundlePackerTest, RefusesBrokenDescriptions) {
    // Each text is the bundle array alone; the loop wraps it in the outer object. The repeated
    // name and the outside name point at folders that exist, so the name is what gets refused.
    const struct {
        const char* what;
        const char* bundles;
    } cases[] = {
        {"unknown dependency", R"([{"name": "a", "dependencies": ["b"]}])"},
        {"cycle", R"([{"name": "a", "dependencies": ["b"]}, {"name": "b", "dependencies": ["a"]}])"},
        {"self", R"([{"name": "a", "dependencies": ["a"]}])"},
        {"repeated name", R"([{"name": "a"}, {"name": "a", "folder": "b"}])"},
        {"name outside", R"([{"name": "../a", "folder": "a"}])"},
        {"unknown picture", R"([{"name": "a", "pictures": {"p.png": "Nothing"}}])"},
        {"missing folder", R"([{"name": "c"}])"},
    };
    for (const auto& c : cases) {
        TempFolder source("tobble-packer");
        // Folders a and b exist with one file each in every case, so only c lacks a folder.
        std::filesystem::create_directories(source.Path() / "a");
        std::filesystem::create_directories(source.Path() / "b");
        std::ofstream(source.Path() / "a/x.txt") << "x";
        std::ofstream(source.Path() / "b/y.txt") << "y";
        // The temporary stream closes at the end of the statement, so the description is on disk
        // before Pack reads it.
        std::ofstream(source.Path() / "bundles.json") << R"({"bundles": )" << c.bundles << "}";
        EXPECT_THROW(BundlePacker::Pack(source.Path()), std::runtime_error) << c.what;
    }
}

}  // namespace
