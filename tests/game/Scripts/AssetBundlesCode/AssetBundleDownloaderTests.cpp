/*
 * Runs the bundle downloader against a scripted server and checks how many transfers run at once,
 * how failed ones are repeated and how the cache is used. Start serves a manifest, lets the
 * service make its downloader from it and returns that downloader. Command builds a request whose
 * completion is recorded in an Answer, and Until waits for that record to change. The server's
 * answers are queued per path and used in order, so a test queues them before it calls Handle.
 */
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloader.h"

#include <gtest/gtest.h>

#include "engine/bundles/BundleCache.h"
#include "engine/scene/Time.h"
#include "tests/game/Scripts/Game/GameServices/AssetBundleServices/BundleServiceFixture.h"

namespace {

using namespace BundleTesting;
using AssetBundlesCode::AssetBundle;
using AssetBundlesCode::AssetBundleDownloadCommand;
using AssetBundlesCode::AssetBundleDownloader;
using AssetBundlesCode::AssetBundleDownloadInfo;

// The downloader the service made with its manifest, fed commands as the service's requests do.
class AssetBundleDownloaderTest : public BundleServiceFixture {
protected:
    // What one command reported. calls is a count and not a flag, so a second report would show,
    // and at is the time of the latest one.
    struct Answer {
        AssetBundle bundle;
        std::optional<AssetBundleDownloadInfo> info;
        int calls = 0;
        double at = 0;
    };

    // The manifest has to be served before Started(), since the service makes its handler from it.
    // The reference returned here belongs to that handler, so it is good only as long as the
    // service keeps it.
    AssetBundleDownloader& Start(const std::vector<ServedBundle>& bundles) {
        ServeManifest(ManifestOf(bundles));
        Started();
        auto* downloader = dynamic_cast<AssetBundleDownloader*>(service->Handler().get());
        EXPECT_NE(downloader, nullptr);
        return *downloader;
    }

    AssetBundleDownloadCommand Command(const ServedBundle& b, Answer& answer, bool required = false) {
        AssetBundleDownloadCommand command;
        command.BundleName = b.name;
        command.Hash = b.hash;
        command.Crc = b.crc;
        command.Timeout = AssetBundlesService::MANIFEST_DOWNLOAD_TIMEOUT;
        command.Required = required;
        // The callback holds a reference to answer, so the Answer must outlive the report; the
        // tests wait for the report before leaving its scope.
        command.OnComplete = [&answer](AssetBundle bundle, std::optional<AssetBundleDownloadInfo> info) {
            answer.bundle = std::move(bundle);
            answer.info = info;
            ++answer.calls;
            answer.at = engine::Time::RealtimeSinceStartupAsDouble();
        };
        return command;
    }
};

TEST_F(AssetBundleDownloaderTest, SixTransfersRunAtOnceAndTheSeventhWaitsForTheFirstReport) {
    std::vector<ServedBundle> bundles;
    for (int i = 0; i < 7; ++i) {
        bundles.push_back(MakeBundle("b" + std::to_string(i), std::to_string(i)));
    }
    AssetBundleDownloader& downloader = Start(bundles);
    for (int i = 0; i < 7; ++i) {
        tobble::testing::ScriptedAnswer slow;
        slow.body.assign(bundles[i].bytes.begin(), bundles[i].bytes.end());
        // The first body comes after 300 ms and the others after 1500 ms, so transfer 0 is the one
        // that frees a place for the seventh.
        slow.delayMs = i == 0 ? 300 : 1500;
        server.Enqueue("/Android/" + bundles[i].FileName(), slow);
    }
    // Sized once and never grown, because the callbacks refer to its elements and a reallocation
    // would leave them dangling.
    std::vector<Answer> answers(7);
    for (int i = 0; i < 7; ++i) {
        downloader.Handle(Command(bundles[i], answers[i]));
    }
    // Checked straight after the last Handle, so the limit is applied in Handle itself: six
    // transfers start there and the seventh command is held back.
    EXPECT_EQ(downloader.ActiveDownloads(), 6);
    EXPECT_EQ(downloader.ActiveDownloadsRequests().size(), 6U);
    EXPECT_FALSE(downloader.ActiveDownloadsRequests().contains("B6"));  // names compare in any case
    EXPECT_TRUE(downloader.ActiveDownloadsRequests().contains("B5"));
    ASSERT_TRUE(Until([&] { return answers[0].calls == 1; }));
    // The first report is already out but the seventh request has not reached the server: the free
    // place is filled after the report, not before it.
    EXPECT_EQ(server.RequestCount("/Android/" + bundles[6].FileName()), 0U);
    ASSERT_TRUE(Until([&] { return server.RequestCount("/Android/" + bundles[6].FileName()) == 1U; }));
    ASSERT_TRUE(Until([&] {
        return std::all_of(answers.begin(), answers.end(), [](const Answer& a) { return a.calls == 1; });
    }));
    for (const Answer& a : answers) {
        ASSERT_NE(a.bundle, nullptr);
    }
    EXPECT_EQ(answers[6].bundle->Name(), "b6");
    EXPECT_EQ(downloader.ActiveDownloads(), 0);
}

TEST_F(AssetBundleDownloaderTest, ServerBusyIsTriedThreeSecondsApartAndReportedOnce) {
    const ServedBundle b = MakeBundle("shared", "s");
    AssetBundleDownloader& downloader = Start({b});
    server.Enqueue("/Android/" + b.FileName(), 503, "busy");
    server.Enqueue("/Android/" + b.FileName(), 503, "busy");
    Serve(b);
    Answer answer;
    const double start = engine::Time::RealtimeSinceStartupAsDouble();
    downloader.Handle(Command(b, answer));
    ASSERT_TRUE(Until([&] { return answer.calls > 0; }));
    // Five more frames give a second report the chance to turn up before the count is checked.
    RunFrames(5, step);
    EXPECT_EQ(answer.calls, 1);
    ASSERT_NE(answer.bundle, nullptr);
    ASSERT_TRUE(answer.info.has_value());
    // The info describes the last attempt; the two busy answers before it leave no trace in it.
    EXPECT_EQ(answer.info->responseCode, 200);
    EXPECT_FALSE(answer.info->isHttpError);
    EXPECT_EQ(answer.info->size, b.bytes.size());
    // Two busy answers mean two waits of 3 seconds, so at least 6 in all. The small tolerance
    // covers floating-point rounding.
    EXPECT_GE(answer.at - start, 6.0 - 1e-6);
    EXPECT_EQ(server.RequestCount("/Android/" + b.FileName()), 3U);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "] in [3] seconds..."));
}

TEST_F(AssetBundleDownloaderTest, MissingFilesAreReportedAtOnceRequiredOrNot) {
    const ServedBundle b = MakeBundle("shared", "s");
    AssetBundleDownloader& downloader = Start({b});
    server.Enqueue("/Android/" + b.FileName(), 404, "gone");
    for (const bool required : {false, true}) {
        Answer answer;
        // Cleared for each round, so the error found below has to come from this round's request.
        log->Clear();
        downloader.Handle(Command(b, answer, required));
        ASSERT_TRUE(Until([&] { return answer.calls > 0; }));
        EXPECT_EQ(answer.bundle, nullptr);
        ASSERT_TRUE(answer.info.has_value());
        EXPECT_TRUE(answer.info->isHttpError);
        EXPECT_EQ(answer.info->responseCode, 404);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "]: [404] [connection freeze]"));
    }
    // One request per round: a 404 is not tried again even for a required bundle, unlike the 503
    // answers in the neighbouring tests.
    EXPECT_EQ(server.RequestCount("/Android/" + b.FileName()), 2U);
}

TEST_F(AssetBundleDownloaderTest, ARequiredBundleOutwaitsAnOverloadedServerWithGrowingWaits) {
    const ServedBundle b = MakeBundle("shared", "s");
    AssetBundleDownloader& downloader = Start({b});
    for (int i = 0; i < 5; ++i) {
        server.Enqueue("/Android/" + b.FileName(), 503, "busy");
    }
    Serve(b);
    Answer answer;
    // Half-second frames keep the run short: the 93 seconds of waiting take about 186 of them.
    step = 0.5;
    const double start = engine::Time::RealtimeSinceStartupAsDouble();
    downloader.Handle(Command(b, answer, true));
    ASSERT_TRUE(Until([&] { return answer.calls > 0; }));
    ASSERT_NE(answer.bundle, nullptr);
    EXPECT_EQ(server.RequestCount("/Android/" + b.FileName()), 6U);
    // 3 + 6 + 12 + 24 + 48 seconds: the waits double, the fifth retry is past the optional limit.
    EXPECT_GE(answer.at - start, 93.0 - 1e-6);
    // The fifth wait is 3 doubled four times, 3 * 16 = 48. An optional bundle, as in the busy test
    // above, repeats after 3 seconds both times.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "] in [48] seconds..."));
}

TEST_F(AssetBundleDownloaderTest, ACorruptBodyIsDroppedAndFetchedAgainAndACachedHashNeedsNoTransfer) {
    const ServedBundle b = MakeBundle("shared", "s");
    AssetBundleDownloader& downloader = Start({b});
    std::string corrupt(b.bytes.begin(), b.bytes.end());
    // Changes the last byte and leaves the length alone, so the size of the body cannot give the
    // damage away.
    corrupt.back() ^= 0x55;
    server.Enqueue("/Android/" + b.FileName(), 200, corrupt);
    Serve(b);

    Answer first;
    downloader.Handle(Command(b, first));
    ASSERT_TRUE(Until([&] { return first.calls > 0; }));
    ASSERT_NE(first.bundle, nullptr);
    EXPECT_EQ(server.RequestCount("/Android/" + b.FileName()), 2U);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "but the bundle is null."));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Trying remove [shared] from cache"));
    // Holds only because the second, intact body was stored after the corrupt one had been
    // dropped.
    EXPECT_TRUE(service->IsVersionCached("shared"));

    Answer second;
    downloader.Handle(Command(b, second));
    ASSERT_TRUE(Until([&] { return second.calls > 0; }));
    ASSERT_NE(second.bundle, nullptr);
    // Still the two requests of the first command, so the second bundle came from the cache.
    EXPECT_EQ(server.RequestCount("/Android/" + b.FileName()), 2U);
    EXPECT_TRUE(log->Contains("loaded from cache"));
}

TEST_F(AssetBundleDownloaderTest, ANewVersionRemovesTheOlderOnes) {
    const ServedBundle old = MakeBundle("shared", "old");
    const engine::BundleCache cache = engine::BundleCache::Shared();
    // Stored by hand under the old hash, in the place of a version left by an earlier run.
    ASSERT_TRUE(cache.Store(old.FileName(), old.hash, old.bytes));
    ASSERT_TRUE(cache.Store("shared_extra", old.hash, old.bytes));  // another bundle's name, not a version

    const ServedBundle b = MakeBundle("shared", "new");
    AssetBundleDownloader& downloader = Start({b});
    Serve(b);
    Answer answer;
    downloader.Handle(Command(b, answer));
    ASSERT_TRUE(Until([&] { return answer.calls > 0; }));
    ASSERT_NE(answer.bundle, nullptr);
    // The old file is gone while shared_extra stays, although its name begins with shared too:
    // matching older versions by that beginning alone would delete another bundle.
    EXPECT_EQ(cache.GetCachedFileNames(), (std::vector<std::string>{b.FileName(), "shared_extra"}));
}

TEST_F(AssetBundleDownloaderTest, AddressesCarryTheBaseTheFileAndTheQuery) {
    // No manifest or server is needed here, as only the building of addresses is checked and
    // nothing is requested.
    service = std::make_shared<AssetBundlesService>();
    const auto downloader = AssetBundleDownloader::Create(service, "http://127.0.0.1:1/Android");
    // A missing final slash is added, and one already there is not doubled, so file names can be
    // appended directly.
    EXPECT_EQ(downloader->BaseUri(), "http://127.0.0.1:1/Android/");
    EXPECT_EQ(AssetBundleDownloader::Create(service, "http://127.0.0.1:1/x/")->BaseUri(),
              "http://127.0.0.1:1/x/");
    const std::string url = AssetBundleDownloader::BundleUrl("http://h/A/", "dir/plain");
    // Only the beginning is compared, as the test does not fix the value of purchaseId. The slash
    // inside the bundle name stays as it is.
    EXPECT_TRUE(url.starts_with("http://h/A/dir/plain?purchaseId=")) << url;
}

}  // namespace
