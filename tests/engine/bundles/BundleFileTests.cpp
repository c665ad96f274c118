/*
 * Tests the bundle container from writing to cached download. Bundles are built in memory, parsed
 * back under CRC and hash checks, and then stored in a cache keyed by file name and content hash.
 * Hand-built byte tables probe the parser's refusals, and a scripted local server feeds the
 * download path. A hashed download looks in the cache first and stores a transfer after its checks
 * pass, while a plain one goes to the server each time.
 */
#include "engine/bundles/BundleFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/base/Hash.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleDownload.h"
#include "engine/storage/ApplicationPaths.h"
#include "tests/support/ByteBuilder.h"
#include "tests/support/ScriptedHttpServer.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::BundleCache;
using engine::BundleDownload;
using engine::BundleFile;
using engine::BundleHash;
using tobble::testing::ByteBuilder;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Holds a text file, a few binary bytes and an empty scene, so zero-length entries and the scene
// listing are covered too.
BundleFile::Content Sample() {
    return {{"Assets/Configs/Arenas/DefaultArena.asset", Bytes("{\"$type\": \"ArenaConfig\"}")},
            {"preview.png", Bytes("\x89PNG")},
            {"Scenes/Game.scene", {}}};
}

TEST(BundleFile, WritesTheSameBytesAndReadsEveryEntryBack) {
    const auto bytes = BundleFile::Write("defaultarena", Sample());
    // Equal content must give equal bytes, because the cache identifies a version by the hash of
    // those bytes.
    EXPECT_EQ(BundleFile::Write("defaultarena", Sample()), bytes);

    const auto file = BundleFile::FromBytes(bytes, engine::Hash::Crc32(bytes), BundleHash::Of(bytes));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Name(), "defaultarena");
    ASSERT_EQ(file->Entries().size(), 3U);
    for (const auto& [path, data] : Sample()) {
        const auto read = file->Read(path);
        ASSERT_TRUE(read.has_value()) << path;
        EXPECT_EQ(std::vector<std::uint8_t>(read->begin(), read->end()), data);
    }
    EXPECT_FALSE(file->Read("absent").has_value());
    EXPECT_EQ(file->GetAllScenePaths(), std::vector<std::string>{"Scenes/Game.scene"});
    // After unloading, a path that could be read before gives nothing, just like an unknown one.
    file->Unload(true);
    EXPECT_TRUE(file->IsUnloaded());
    EXPECT_FALSE(file->Read("preview.png").has_value());
}

TEST(BundleFile, RefusesFilesThatFailAChecksOrLieAboutTheirEntries) {
    const auto good = BundleFile::Write("b", {{"a", Bytes("1234")}, {"c", Bytes("56")}});
    std::string error;
    // Flipping one bit of the right CRC is enough to have the file refused, and the message tells
    // which check failed.
    EXPECT_EQ(BundleFile::FromBytes(good, engine::Hash::Crc32(good) ^ 1U, {}, &error), nullptr);
    EXPECT_EQ(error, "CRC mismatch");
    // The expected hash is 32 hex digits that do not belong to this file. With 0 passed as the
    // CRC, the hash is the check that refuses it.
    EXPECT_EQ(BundleFile::FromBytes(good, 0, BundleHash::Parse(std::string(31, '0') + "1"), &error), nullptr);
    EXPECT_EQ(error, "hash mismatch");

    // Hand-made headers: magic, name "b", then the given entry table over 6 data bytes.
    const auto container = [](std::vector<std::tuple<std::string, std::uint64_t, std::uint64_t>> entries) {
        ByteBuilder b;
        for (std::uint8_t m : BundleFile::Magic) {
            b.U8(m);
        }
        // The name is preceded by a 16-bit length and followed by a 32-bit entry count. Each entry
        // is a path length, the path, and a 64-bit offset and size, with offsets counted from the
        // start of the file.
        b.U16(1).Bytes("b").U32(static_cast<std::uint32_t>(entries.size()));
        for (const auto& [path, offset, size] : entries) {
            b.U16(static_cast<std::uint16_t>(path.size())).Bytes(path).U64(offset).U64(size);
        }
        b.Bytes("123456");
        return b.bytes;
    };
    // This comes to 53, so the six data bytes occupy 53 to 58 and the file ends at 59.
    const std::uint64_t start = 8 + 2 + 1 + 4 + 2 * (2 + 1 + 16);  // the data after two one-letter entries
    // The well-formed table must load; otherwise the refusals below would prove nothing.
    EXPECT_NE(BundleFile::FromBytes(container({{"a", start, 3}, {"c", start + 3, 3}})), nullptr);
    // In the overlapping case, a covers 53 to 56 while c starts at 56. Beyond the end, c would run
    // to 60 in a file of 59 bytes. The offset near 2^64 is 2^64 - 2, and adding the size of 3
    // wraps round to 1, so a bounds check that simply adds the two would let it through. The last
    // case announces 5000 entries with no table behind them.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } refused[] = {
        {"overlapping", container({{"a", start, 4}, {"c", start + 3, 3}})},
        {"beyond the end", container({{"a", start, 3}, {"c", start + 3, 4}})},
        {"offset near 2^64", container({{"a", start, 3}, {"c", ~0ULL - 1, 3}})},
        {"inside the header", container({{"a", 0, 3}, {"c", start + 3, 3}})},
        {"parent path", container({{"..", start, 3}, {"c", start + 3, 3}})},
        {"rooted path", container({{"/a", start, 3}, {"c", start + 3, 3}})},
        {"repeated path", container({{"a", start, 3}, {"a", start + 3, 3}})},
        {"truncated table", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"no magic", Bytes("TBNDL\0\0\2")},
        {"too many entries",
         ByteBuilder().Bytes(std::string_view("TBNDL\0\0\1", 8)).U16(1).Bytes("b").U32(5000).bytes},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(BundleFile::FromBytes(r.bytes, 0, {}, &error), nullptr) << r.name;
    }
    // The writer refuses names and paths that climb out of their folder, so such a bundle cannot
    // be produced in the first place.
    EXPECT_THROW(BundleFile::Write("../b", {}), engine::ArgumentException);
    EXPECT_THROW(BundleFile::Write("b", {{"a/../../x", {}}}), engine::ArgumentException);
}

// Points the temporary cache path at a fresh folder for each test. The folder member is built
// before the constructor body uses it and destroyed after the destructor body has reset the paths,
// so the global setting does not outlive the folder.
class BundleCacheTest : public ::testing::Test {
protected:
    BundleCacheTest() { engine::ApplicationPaths::SetTemporaryCachePath(temp.Path().string()); }
    ~BundleCacheTest() override { engine::ApplicationPaths::ResetToDefaults(); }
    TobbleTestSupport::TempFolder temp{"tobble-bundles"};
};

TEST_F(BundleCacheTest, VersionsByHashPerFileName) {
    const BundleCache cache = BundleCache::Shared();
    const auto one = BundleFile::Write("shared", {{"x", Bytes("1")}});
    const auto two = BundleFile::Write("shared", {{"x", Bytes("2")}});
    ASSERT_TRUE(cache.Store("shared", BundleHash::Of(one), one));
    // The same file name with another hash is a second version beside the first, not a
    // replacement.
    ASSERT_TRUE(cache.Store("shared", BundleHash::Of(two), two));
    EXPECT_EQ(cache.GetCachedVersions("shared").size(), 2U);
    EXPECT_TRUE(cache.IsVersionCached("shared", BundleHash::Of(one)));
    EXPECT_NE(cache.Load("shared", BundleHash::Of(one), engine::Hash::Crc32(one), true), nullptr);

    // The hash passed here is the version to keep.
    EXPECT_TRUE(cache.ClearOtherCachedVersions("shared", BundleHash::Of(two)));
    EXPECT_EQ(cache.GetCachedVersions("shared"), std::vector<BundleHash>{BundleHash::Of(two)});
    EXPECT_TRUE(cache.ClearAllCachedVersions("shared"));
    EXPECT_TRUE(cache.GetCachedVersions("shared").empty());

    // A version whose bytes do not match its hash is dropped when loaded.
    ASSERT_TRUE(cache.Store("shared", BundleHash::Of(one), two));
    EXPECT_EQ(cache.Load("shared", BundleHash::Of(one), 0, true), nullptr);
    EXPECT_FALSE(cache.IsVersionCached("shared", BundleHash::Of(one)));

    for (const char* bad : {"..", "a/b", "", "x y"}) {
        EXPECT_FALSE(cache.Store(bad, BundleHash::Of(one), one)) << bad;
        EXPECT_TRUE(cache.GetCachedVersions(bad).empty()) << bad;
    }
}

// Polls until the download ends or ten seconds pass. It returns false on a timeout, so callers
// assert on it before looking at the result.
bool Finish(BundleDownload& download) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!download.IsDone() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return download.IsDone();
}

TEST_F(BundleCacheTest, DownloadsAreCheckedBeforeTheyAreCachedAndCachedVersionsNeedNoTransfer) {
    tobble::testing::ScriptedHttpServer server;
    const auto good = BundleFile::Write("shared", {{"preview.png", Bytes("png")}});
    auto corrupt = good;
    // XOR with 0xFF always changes the byte and keeps the length, so the checksum has to notice
    // the damage.
    corrupt.back() ^= 0xFF;
    const BundleHash hash = BundleHash::Of(good);
    const std::uint32_t crc = engine::Hash::Crc32(good);
    // Responses go out in the order queued: the damaged bundle first, then the good one. The
    // server matches on the path alone, so the query in the URL plays no part.
    server.Enqueue("/Android/shared_x", 200, std::string(corrupt.begin(), corrupt.end()));
    server.Enqueue("/Android/shared_x", 200, std::string(good.begin(), good.end()));
    const std::string url = server.Url("/Android/shared_x?purchaseId=5");

    auto first = BundleDownload::Hashed(url, hash, crc);
    first->Send();
    ASSERT_TRUE(Finish(*first));
    EXPECT_FALSE(first->IsNetworkError() || first->IsHttpError());
    EXPECT_TRUE(first->Error().empty());
    EXPECT_EQ(first->Bundle(), nullptr);  // no error, and no bundle
    // The transfer itself succeeded, so the damage is reported as a refusal and not as a network
    // or HTTP error.
    EXPECT_EQ(first->RefusalReason(), "CRC mismatch");
    EXPECT_TRUE(BundleCache::Shared().GetCachedVersions("shared_x").empty());

    // The refused bytes were not cached, so the same request goes to the server again and now gets
    // the good copy.
    auto second = BundleDownload::Hashed(url, hash, crc);
    second->Send();
    ASSERT_TRUE(Finish(*second));
    ASSERT_NE(second->Bundle(), nullptr);
    EXPECT_FALSE(second->FromCache());
    EXPECT_EQ(second->DownloadedBytes(), good.size());
    EXPECT_EQ(BundleCache::Shared().GetCachedVersions("shared_x"), std::vector<BundleHash>{hash});

    auto third = BundleDownload::Hashed(url, hash, crc);
    third->Send();
    // There is no waiting here: a cached version completes within Send, and the request count
    // below stays at 2.
    EXPECT_TRUE(third->IsDone());
    EXPECT_TRUE(third->FromCache());
    ASSERT_NE(third->Bundle(), nullptr);
    // The bundle's own name comes from its contents, while the cache entry shared_x is named after
    // the URL.
    EXPECT_EQ(third->Bundle()->Name(), "shared");
    EXPECT_EQ(server.RequestCount("/Android/shared_x"), 2U);

    // Plain requests never use the cache.
    auto plain = BundleDownload::Plain(url);
    plain->Send();
    ASSERT_TRUE(Finish(*plain));
    EXPECT_FALSE(plain->FromCache());
    EXPECT_NE(plain->Bundle(), nullptr);
    // The count rises although the cache already holds this bundle, which shows that the plain
    // request went to the server.
    EXPECT_EQ(server.RequestCount("/Android/shared_x"), 3U);
}

TEST(BundleDownload, CacheNameIsTheLastPathPart) {
    // The query is cut off as well, so requests that differ only in their parameters share one
    // cache entry.
    EXPECT_EQ(BundleDownload::CacheNameOf("http://h/Android/a/b_0011?purchaseId=3"), "b_0011");
    EXPECT_EQ(BundleDownload::CacheNameOf("http://h/Android/shared"), "shared");
}

}  // namespace
