/*
 * Checks the download queue against a local test server. Requests are put into a DownloadingQueue,
 * which sends them one after another through a WebHttpClient and completes the task of each with a
 * response code, a file path and an entity tag. Downloads advance while the test pumps the loop
 * through Finish or RunUntil, so a result may be read after that. Cancelling a single request is
 * kept apart from cancelling the run of the whole queue.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/async/CancellationTokenSource.h"
#include "game/HttpPlugin/Runtime/DownloadingQueue/DownloadingQueue.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"
#include "tests/game/HttpPlugin/Runtime/HttpFixture.h"

namespace HttpTesting {
namespace {

using namespace Http;
using DownloadingQueueTest = HttpFixture;

TEST_F(DownloadingQueueTest, OneRunInOrderWithMappedAnswers) {
    // The server sends the tag in quotes, while the response holds it without them: "\"ta\""
    // becomes "ta".
    server.Enqueue("/a", 200, "A", {{"ETag", "\"ta\""}});
    server.Enqueue("/b", 304, "", {{"ETag", "\"tb\""}});
    server.Enqueue("/c", 500, "err");
    // The client has an empty base address, so the requests carry full URLs. The other tests give
    // the client the base and use relative paths.
    auto queue = std::make_shared<DownloadingQueue>(std::make_shared<WebHttpClient>(""));
    auto a = std::make_shared<DownloadFileRequest>(server.Url("/a"), PathOf("a"), std::nullopt);
    // The third argument is the tag already known for the file. It goes out in quotes as
    // If-None-Match, which allows the server to answer 304.
    auto b = std::make_shared<DownloadFileRequest>(server.Url("/b"), PathOf("b"), "tb");
    auto c = std::make_shared<DownloadFileRequest>(server.Url("/c"), PathOf("c"), std::nullopt);
    // The first request starts the run at once; the next two join it and wait their turn.
    queue->Enqueue(a);
    EXPECT_TRUE(queue->InProgress());
    queue->Enqueue(b);
    queue->Enqueue(c);
    auto last = c->Task();
    // Requests run in order, so when the last one is done the tasks of the first two hold their
    // results as well.
    ASSERT_TRUE(Finish(last));
    EXPECT_FALSE(queue->InProgress());

    const DownloadFileResponse ra = a->Task().Result();
    EXPECT_EQ(ra.ResponseCode, 200);
    EXPECT_EQ(ra.Path, PathOf("a"));
    EXPECT_EQ(ra.ETag, "ta");
    const DownloadFileResponse rb = b->Task().Result();
    EXPECT_EQ(rb.ResponseCode, 304);
    // A 304 brings no new content, so there is a tag but no path. The failed request below has
    // neither, and leaves no file behind.
    EXPECT_FALSE(rb.Path);
    EXPECT_EQ(rb.ETag, "tb");
    const DownloadFileResponse rc = c->Task().Result();
    EXPECT_EQ(rc.ResponseCode, 500);
    EXPECT_FALSE(rc.Path);
    EXPECT_FALSE(rc.ETag);
    EXPECT_FALSE(std::filesystem::exists(PathOf("c")));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].path, "/a");
    EXPECT_FALSE(requests[0].Has("If-None-Match"));
    EXPECT_EQ(requests[1].path, "/b");
    EXPECT_EQ(requests[1].Header("If-None-Match"), "\"tb\"");
    // The 500 is sent twice (the default repeater), and the tag of /b went out with /b only.
    EXPECT_EQ(requests[2].path, "/c");
    EXPECT_EQ(requests[3].path, "/c");
    EXPECT_FALSE(requests[2].Has("If-None-Match"));
}

TEST_F(DownloadingQueueTest, ErrorRetriedASecondApartAndOwnCancelAtOnce) {
    server.Enqueue("/e", 500);
    server.Enqueue("/f", 200, "F");
    auto queue = std::make_shared<DownloadingQueue>(std::make_shared<WebHttpClient>(server.Url()));
    auto error = std::make_shared<DownloadFileRequest>("/e", PathOf("e"), std::nullopt);
    engine::CancellationTokenSource own;
    auto later = std::make_shared<DownloadFileRequest>("/f", PathOf("f"), std::nullopt, own.Token());
    queue->Enqueue(error);
    queue->Enqueue(later);
    // Cancels `later` while `error` is still ahead of it. Its task ends immediately, with no need
    // to pump the loop.
    own.Cancel();
    EXPECT_TRUE(later->Task().IsCanceled());
    auto first = error->Task();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Finish(first));
    // The clock starts after the request was queued, so the limit is 950 ms, a little under the
    // full second between the two attempts.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(950));
    EXPECT_EQ(first.Result().ResponseCode, 500);
    EXPECT_EQ(server.RequestCount("/e"), 2u);
    // The cancelled request is still downloaded in its turn; its late answer changes nothing.
    ASSERT_TRUE(pump.RunUntil([&] { return !queue->InProgress(); }, std::chrono::seconds(5)));
    // Cancelling ended the task but did not take the request out of the queue, so the server still
    // sees it once.
    EXPECT_EQ(server.RequestCount("/f"), 1u);
    EXPECT_TRUE(later->Task().IsCanceled());
}

TEST_F(DownloadingQueueTest, CancelledExecutionCancelsWhatIsQueued) {
    server.Enqueue("/x", 200, "X");
    auto queue = std::make_shared<DownloadingQueue>(std::make_shared<WebHttpClient>(server.Url()));
    engine::CancellationTokenSource run;
    // Cancelled before the queue receives the token, so the run is over before it could begin.
    // Enqueue then cancels the request straight away, the queue stays idle and nothing is sent to
    // the server.
    run.Cancel();
    queue->SetExecutionCancellationToken(run.Token());
    auto request = std::make_shared<DownloadFileRequest>("/x", PathOf("x"), std::nullopt);
    queue->Enqueue(request);
    EXPECT_TRUE(request->Task().IsCanceled());
    EXPECT_FALSE(queue->InProgress());
    EXPECT_EQ(server.RequestCount("/x"), 0u);
}

}  // namespace
}  // namespace HttpTesting
