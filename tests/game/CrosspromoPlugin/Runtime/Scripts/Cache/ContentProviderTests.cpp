/*
 * Tests the cache that keeps downloaded creatives on disk, with a context file that records their
 * paths, tags and dates. Constructing a ContentProvider performs the start: it reads the context,
 * purges and creates the folders, so calling Open again on the same root stands for a restart.
 * Downloads go through a client that SetUp has already connected. The calendar clock is fake and
 * moves only when a test steps it, which makes the expiry dates exact. The tests look at the files
 * and the stored context as well as the object, because those are what the next start works from.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/ScopedFakeClock.h"
#include "engine/base/TimeSpan.h"
#include "engine/storage/File.h"
#include "engine/storage/FileSystemException.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/CrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/ApiClient.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Cache/ContentProvider.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"

namespace {

using namespace Modules::CrossPromo;
namespace fs = std::filesystem;

constexpr const char* Promotions = "/api/promotions/v2/grouped";

// A disk that is full for the first `fullAttempts` folder creations.
class FullDisk final : public CacheFileSystem {
public:
    explicit FullDisk(int attempts) : fullAttempts(attempts) {}
    // Failing attempts are counted too, so creations tells how often the cache tried. Once the
    // given number is used up, the real folder is created.
    void CreateDirectory(const std::string& path) override {
        ++creations;
        if (creations <= fullAttempts) {
            throw engine::FileSystemException("no space", engine::IOErrorKind::DiskFull, ENOSPC);
        }
        CacheFileSystem::CreateDirectory(path);
    }
    int fullAttempts;
    int creations = 0;
};

// The cache over a client connected to the loopback promotion service, on a fake calendar clock.
class ContentProviderTest : public NetworkTesting::NetworkServicesFixture {
protected:
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        root = (folder / "xpromo-cache").string();
        server.Enqueue(Promotions, 200, "{}");
        client = std::make_shared<ApiClient>(server.Url("/api"), "app", "key");
        client->SetAbTest(std::make_shared<CrossPromoAbTestData>());
        client->Connect();
        // Waits for the connection, because a download asked for without one fails.
        ASSERT_TRUE(Until([&] { return client->IsReady(); }));
    }
    void TearDown() override {
        client.reset();
        NetworkServicesFixture::TearDown();
    }
    // The file system can be exchanged for one that fails; the root stays the same for the whole
    // test.
    std::shared_ptr<ContentProvider> Open(
        std::shared_ptr<CacheFileSystem> files = std::make_shared<CacheFileSystem>()) {
        return std::make_shared<ContentProvider>(root, client, std::move(files));
    }
    // The last folder comes from "mp4" and its parent from "video", so the file lands in
    // data/video/mp4. The wait runs frames until the task ends, and then its result is taken.
    std::shared_ptr<IContentFileDescriptor> Fetch(ContentProvider& cache, const std::string& path) {
        auto task = cache.RequestFileAsync(server.Url(path), "mp4", "video", {});
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    static std::string Read(const std::string& path) { return engine::File::ReadAllText(path); }
    // Reads the file, not the cache object, so it shows what a restart would find.
    engine::Json StoredContext() const { return engine::Json::parse(Read(root + "/context.json")); }

    // The fixed start, 1 March 2026 at 09:00 UTC, is the base of the dates expected below.
    engine::ScopedFakeClock clock{engine::DateTime(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc)};
    std::shared_ptr<ApiClient> client;
    std::string root;
};

// First start and an unreadable context both start an empty cache in a fresh root.
TEST_F(ContentProviderTest, AMissingOrUnreadableContextStartsAnEmptyCache) {
    // Plants a file without writing a context, as if the record of it had been lost.
    fs::create_directories(root + "/data/video/mp4");
    engine::File::WriteAllText(root + "/data/video/mp4/old.mp4", "old");
    auto cache = Open();
    EXPECT_TRUE(cache->IsReady());
    EXPECT_FALSE(fs::exists(root + "/data/video/mp4/old.mp4")) << "files no context knows are gone";
    EXPECT_TRUE(fs::is_directory(root + "/data"));
    EXPECT_TRUE(fs::is_directory(root + "/temp"));
    EXPECT_TRUE(cache->Context().CachedItems.empty());

    // Text that does not parse is treated like a missing context: the next start empties the data
    // folder and removes the broken file too.
    engine::File::WriteAllText(root + "/context.json", "{not json");
    engine::File::WriteAllText(root + "/data/kept-by-nobody", "x");
    EXPECT_TRUE(Open()->IsReady());
    EXPECT_FALSE(fs::exists(root + "/data/kept-by-nobody"));
    EXPECT_FALSE(fs::exists(root + "/context.json"));
}

// One download for two requests; stale after two days, revalidated with its tag (304 keeps the
// file), replaced by a 200 (a held old file goes to the junk, deleted at the next start).
TEST_F(ContentProviderTest, CreativesAreDownloadedOnceRevalidatedAndReplaced) {
    server.Enqueue("/v.mp4", 200, "first", {{"ETag", "\"e1\""}});
    auto cache = Open();
    auto one = cache->RequestFileAsync(server.Url("/v.mp4"), "mp4", "video", {});
    // Asked for before any frame has run, while the first download is still under way, so it has
    // to join that one.
    auto two = cache->RequestFileAsync(server.Url("/v.mp4"), "mp4", "video", {});
    ASSERT_TRUE(Until([&] { return one.IsCompleted() && two.IsCompleted(); }));
    ASSERT_EQ(one.Result(), two.Result());
    EXPECT_EQ(server.RequestCount("/v.mp4"), 1u);
    const std::string firstPath = one.Result()->Path();
    EXPECT_EQ(fs::path(firstPath).parent_path(), fs::path(root) / "data" / "video" / "mp4");
    EXPECT_EQ(Read(firstPath), "first");
    // The tag is kept without its quotes; they are put back when it is sent in If-None-Match
    // below.
    EXPECT_EQ(one.Result()->ETag(), "e1");
    const auto stored = StoredContext();
    EXPECT_EQ(stored["Version"], 1);
    const auto& entry = stored["CachedItems"][server.Url("/v.mp4")];
    EXPECT_EQ(entry["FileDescriptor"]["Path"], firstPath);
    // Two days after the download at 09:00 on 1 March.
    EXPECT_EQ(entry["ExpirationDate"], "2026-03-03T09:00:00Z");
    EXPECT_TRUE(fs::is_empty(root + "/temp"));

    clock.Step(engine::TimeSpan::FromDays(1));
    EXPECT_EQ(Fetch(*cache, "/v.mp4")->Path(), firstPath) << "fresh: no request";
    EXPECT_EQ(server.RequestCount("/v.mp4"), 1u);

    // Now 2.5 days after the start, 3 March at 21:00, which is past the expiry at 09:00. The 304
    // counts two new days from this moment and gives 5 March at 21:00.
    clock.Step(engine::TimeSpan::FromDays(1.5));
    server.Enqueue("/v.mp4", 304, "", {{"ETag", "\"e1\""}});
    EXPECT_EQ(Fetch(*cache, "/v.mp4")->Path(), firstPath);
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "\"e1\"");
    EXPECT_EQ(StoredContext()["CachedItems"][server.Url("/v.mp4")]["ExpirationDate"], "2026-03-05T21:00:00Z");

    // On to 6 March at 21:00, a day past the renewed expiry, so the file is asked for again and
    // this time replaced.
    clock.Step(engine::TimeSpan::FromDays(3));
    server.Enqueue("/v.mp4", 200, "second", {{"ETag", "\"e2\""}});
    const auto old = Fetch(*cache, "/v.mp4");
    EXPECT_EQ(Read(old->Path()), "second");
    EXPECT_EQ(old->ETag(), "e2");
    // The finished tasks above still have their pointers to the descriptor, but that does not
    // count as holding the file; RetainReference does.
    EXPECT_FALSE(fs::exists(firstPath)) << "nobody held the old file: deleted at once";

    // A held file that is replaced waits in the junk until the next start.
    clock.Step(engine::TimeSpan::FromDays(3));
    // This reference is never given back in the test, so the file has to survive its replacement.
    old->RetainReference();
    server.Enqueue("/v.mp4", 200, "third", {{"ETag", "\"e3\""}});
    const auto replaced = Fetch(*cache, "/v.mp4");
    EXPECT_EQ(Read(replaced->Path()), "third");
    EXPECT_TRUE(fs::exists(old->Path()));
    EXPECT_EQ(StoredContext()["JunkFiles"], engine::Json::array({old->Path()}));
    const std::string oldPath = old->Path();
    // The reference lives in the old cache's descriptor and does not reach the new one, which goes
    // by the stored junk list and deletes the file.
    auto restarted = Open();
    EXPECT_FALSE(fs::exists(oldPath));
    EXPECT_TRUE(restarted->Context().JunkFiles.empty()) << "handled junk leaves the list";
    EXPECT_TRUE(fs::exists(replaced->Path()));
}

// At start, entries unused for more than 5 days go with their files; a path the context names
// outside the cache is never deleted; junk outside the cache is dropped from the list, not deleted.
TEST_F(ContentProviderTest, TheStartPurgesOldEntriesAndTouchesNothingOutsideTheCache) {
    fs::create_directories(root + "/data/video/mp4");
    const std::string old = root + "/data/video/mp4/old.mp4";
    const std::string recent = root + "/data/video/mp4/recent.mp4";
    // Lies beside the cache root, not in it, and must outlive the purge although the context names
    // it four times.
    const std::string canary = (folder / "canary.txt").string();
    for (const auto& path : {old, recent, canary}) {
        engine::File::WriteAllText(path, "x");
    }
    // A negative number of days gives a time in the future; at(-1) is tomorrow.
    const auto at = [&](double daysAgo) {
        return (clock.UtcNow() - engine::TimeSpan::FromDays(daysAgo)).ToIso8601();
    };
    // The expiry is tomorrow in each entry, so none is stale and the last use decides about the
    // files inside the cache.
    const auto item = [&](const std::string& path, double usedDaysAgo) {
        return engine::Json{{"FileDescriptor", {{"Path", path}, {"ETag", "t"}}},
                            {"ExpirationDate", at(-1)},
                            {"LastUseTime", at(usedDaysAgo)}};
    };
    // 5.5 and 4.9 days lie on either side of the limit of 5. The two outside entries, used today
    // and 9 days ago, both point at the canary. The second junk path begins with the root but
    // climbs out through "..", so comparing the beginning of the text would not be enough to keep
    // it.
    const engine::Json context{{"Version", 1},
                               {"CachedItems",
                                {{"http://h/old", item(old, 5.5)},
                                 {"http://h/recent", item(recent, 4.9)},
                                 {"http://h/outside", item(canary, 0)},
                                 {"http://h/outside-old", item(canary, 9)}}},
                               {"JunkFiles", {canary, root + "/../canary.txt"}}};
    engine::File::WriteAllText(root + "/context.json", context.dump());
    auto cache = Open();
    ASSERT_TRUE(cache->IsReady());
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(recent));
    EXPECT_TRUE(fs::exists(canary));
    std::vector<std::string> urls;
    for (const auto& [url, entry] : cache->Context().CachedItems) {
        urls.push_back(url);
    }
    // The entry used today is gone as well: a path outside the cache costs an entry its place,
    // however recent it is.
    EXPECT_EQ(urls, std::vector<std::string>{"http://h/recent"});
    EXPECT_TRUE(cache->Context().JunkFiles.empty());
}

// A full disk at start purges everything and tries once more; a second failure leaves the cache
// not ready. Requests while the client is not connected fail with its error.
TEST_F(ContentProviderTest, AFullDiskIsRetriedOnceAndDownloadsNeedAConnection) {
    // The first creation fails and the second attempt succeeds, so the cache ends up ready.
    auto once = std::make_shared<FullDisk>(1);
    EXPECT_TRUE(Open(once)->IsReady());
    auto always = std::make_shared<FullDisk>(100);
    EXPECT_FALSE(Open(always)->IsReady());
    // An attempt ends at its first failed creation, so two creations mean two attempts.
    EXPECT_EQ(always->creations, 2) << "one retry, no third attempt";

    auto cache = Open();
    client->Disconnect();
    auto refused = cache->RequestFileAsync(server.Url("/v.mp4"), "mp4", "video", {});
    ASSERT_TRUE(Until([&] { return refused.IsCompleted(); }));
    EXPECT_TRUE(refused.IsFaulted());
    // The failed request leaves its entry behind, and at() would throw without one. The entry must
    // not stay marked as downloading, or later requests would wait for a download that has ended.
    EXPECT_FALSE(cache->Context().CachedItems.at(server.Url("/v.mp4")).IsDownloading());
    // Taken as a folder name, this would lead from data/video back up to data/mp4.
    auto escape = cache->RequestFileAsync(server.Url("/v.mp4"), "../mp4", "video", {});
    EXPECT_TRUE(escape.IsFaulted()) << "folder names from the sources are plain names";
}

}  // namespace
