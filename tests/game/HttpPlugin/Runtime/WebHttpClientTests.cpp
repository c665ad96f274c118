/*
 * Checks the HTTP client from both ends: what the response tells the caller and what the scripted
 * server recorded of the request. The first tests need no server, since they look only at built
 * addresses and at the headers and parameters stored on a request. The others queue answers by
 * path, send, pump frames until the task ends and then compare status, body, entity tag or files
 * on disk. A transport failure completes the task normally with status 0, while a cancelled send
 * ends its task as cancelled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/async/CancellationTokenSource.h"
#include "engine/base/Exceptions.h"
#include "game/HttpPlugin/Runtime/HttpClientExtensions.h"
#include "game/HttpPlugin/Runtime/HttpDownloadFileRequestExtensions.h"
#include "game/HttpPlugin/Runtime/HttpGetRequestExtensions.h"
#include "game/HttpPlugin/Runtime/HttpRequestExtensions.h"
#include "game/HttpPlugin/Runtime/HttpResponseExtensions.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"
#include "tests/game/HttpPlugin/Runtime/HttpFixture.h"

namespace HttpTesting {
namespace {

using Http::HttpDictionary;
using Http::WebHttpClient;
using tobble::testing::ScriptedAnswer;

// Reads in binary mode so that the bytes are compared unchanged. A file that cannot be opened
// gives an empty string, so whether it exists has to be checked separately.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WebHttpClientUrls, CompletionAndQueries) {
    // Both trailing slashes are dropped from the endpoint, so a path that begins with a slash is
    // joined with exactly one.
    auto client = std::make_shared<WebHttpClient>("https://api.example//");
    EXPECT_EQ(client->Endpoint(), "https://api.example");
    EXPECT_EQ(client->GetCompleteUrl("/v1/x"), "https://api.example/v1/x");
    // An address with its own scheme is returned as it is and not joined to the endpoint.
    EXPECT_EQ(client->GetCompleteUrl("http://other/y"), "http://other/y");
    EXPECT_THROW(client->GetCompleteUrl(""), engine::ArgumentException);

    struct Case {
        std::string url;
        HttpDictionary parameters;
        std::string expected;
    };
    // Keys are escaped like values, and the characters - . _ ~ stay as they are. Escaping works on
    // UTF-8 bytes, so the two bytes C3 A9 become %C3%A9. An address that already has a query is
    // continued with & instead of a second question mark, and an empty dictionary adds nothing.
    const Case cases[] = {
        {"http://h/p", {}, "http://h/p"},
        {"http://h/p", {{"a", "1"}, {"b", "x"}}, "http://h/p?a=1&b=x"},
        {"http://h/p", {{"q", "a b&c=d#e"}}, "http://h/p?q=a%20b%26c%3Dd%23e"},
        {"http://h/p", {{"k&=", "-._~"}}, "http://h/p?k%26%3D=-._~"},
        {"http://h/p?x=1", {{"y", "2"}}, "http://h/p?x=1&y=2"},
        {"http://h/p", {{"u", "\xC3\xA9"}}, "http://h/p?u=%C3%A9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebHttpClient::BuildUrl(c.url, &c.parameters), c.expected) << c.url;
    }
}

TEST(WebHttpClientUrls, ExtensionsRefuseMissingKeysAndIgnoreMissingValues) {
    auto client = std::make_shared<WebHttpClient>("http://h");
    auto request = client->Get("/p");
    EXPECT_THROW(Http::HttpRequestExtensions::SetHeader(request, "", std::string("v")),
                 engine::ArgumentNullException);
    EXPECT_THROW(Http::HttpRequestExtensions::GetParameter(*request, ""), engine::ArgumentNullException);
    // A missing value stores nothing and raises no error, unlike a missing key; a number is stored
    // as its decimal text.
    Http::HttpRequestExtensions::SetParameter(request, "a", std::nullopt);
    Http::HttpRequestExtensions::SetParameter(request, "n", 42);
    EXPECT_FALSE(Http::HttpRequestExtensions::GetParameter(*request, "a"));
    EXPECT_EQ(Http::HttpRequestExtensions::GetParameter(*request, "n"), "42");
    // Both entity-tag forms quote a bare tag and pass a quoted or weak one unchanged.
    auto tagged = [&](const std::optional<std::string>& tag) {
        // A new request is made for each tag, so a header left by an earlier call cannot be the
        // one read back.
        auto get = Http::HttpGetRequestExtensions::IfNonMatch(client->Get("/g"), tag);
        return Http::HttpRequestExtensions::GetHeader(*get, "If-None-Match");
    };
    EXPECT_EQ(tagged("v1"), "\"v1\"");
    EXPECT_EQ(tagged("\"v1\""), "\"v1\"");
    EXPECT_EQ(tagged("W/\"v1\""), "W/\"v1\"");
    // The two forms differ when there is no tag: the GET sends an empty quoted tag, the download
    // leaves the header out.
    EXPECT_EQ(tagged(std::nullopt), "\"\"");
    auto download =
        Http::HttpDownloadFileRequestExtensions::IfNonMatch(client->DownloadFile("/d", "x"), std::nullopt);
    EXPECT_FALSE(Http::HttpRequestExtensions::GetHeader(*download, "If-None-Match"));
    // The return value is dropped on purpose: the extension changes the request it is given, as
    // the next check shows.
    Http::HttpDownloadFileRequestExtensions::IfNonMatch(download, "t");
    EXPECT_EQ(Http::HttpRequestExtensions::GetHeader(*download, "If-None-Match"), "\"t\"");
}

using WebHttpClientTest = HttpFixture;

TEST_F(WebHttpClientTest, GetHeadersPerRequestAndEntityTags) {
    // Two answers wait under the same path and are served in the order they were queued.
    server.Enqueue("/a", 200, "first", {{"ETag", "\"abc\""}});
    server.Enqueue("/a", 200, "second", {{"ETag", "W/\"weak\""}});
    auto client = std::make_shared<WebHttpClient>(server.Url("/"));
    Http::HttpClientExtensions::SetBasicAuthorizationToken(client, "dG9rZW4=");
    // The same header is set on the client and on the first request. The request's value must win
    // for that send alone, and the client's value must be back in the second.
    Http::HttpClientExtensions::SetHeader(client, "X-Both", "client");

    auto first = Http::HttpGetRequestExtensions::IfNonMatch(client->Get("/a"), "old");
    Http::HttpRequestExtensions::SetHeader(first, "X-Both", std::string("request"));
    auto task = first->SendAsync({});
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(task.Result()->ResponseCode(), 200);
    EXPECT_EQ(task.Result()->Body(), "first");
    // A strong tag comes back without its quotes, a weak one below with its prefix and quotes.
    // Either form can be passed to IfNonMatch again, which quotes a bare tag and leaves a weak one
    // alone.
    EXPECT_EQ(task.Result()->ETag(), "abc");
    // The lookup ignores case: the server sent ETag, and the value has its quotes removed here
    // too.
    EXPECT_EQ(Http::HttpResponseExtensions::GetHeader(*task.Result(), "etag"), "abc");

    auto second = client->Get("/a")->SendAsync({});
    ASSERT_TRUE(Finish(second));
    EXPECT_EQ(second.Result()->ETag(), "W/\"weak\"");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("If-None-Match"), "\"old\"");
    EXPECT_EQ(requests[0].Header("X-Both"), "request");
    EXPECT_EQ(requests[0].Header("Authorization"), "Basic dG9rZW4=");
    // The second request carries the client's headers only: nothing of the first leaks into it.
    EXPECT_FALSE(requests[1].Has("If-None-Match"));
    EXPECT_EQ(requests[1].Header("X-Both"), "client");
    EXPECT_EQ(requests[1].Header("Authorization"), "Basic dG9rZW4=");
}

TEST_F(WebHttpClientTest, PostBodyAndContentType) {
    server.Enqueue("/p", 201, "made");
    auto client = std::make_shared<WebHttpClient>(server.Url());
    // The body holds a character of two UTF-8 bytes, and the server must receive exactly the bytes
    // given here.
    auto plain = client->Post("/p", "{\"k\":\"\xC3\xA9\"}")->SendAsync({});
    ASSERT_TRUE(Finish(plain));
    EXPECT_EQ(plain.Result()->ResponseCode(), 201);
    EXPECT_EQ(plain.Result()->Body(), "made");
    auto typed = client->Post("/p", "a=1");
    Http::HttpRequestExtensions::SetHeader(typed, "Content-Type",
                                           std::string("application/x-www-form-urlencoded"));
    auto typedTask = typed->SendAsync({});
    ASSERT_TRUE(Finish(typedTask));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "{\"k\":\"\xC3\xA9\"}");
    // JSON is the content type when none is set; a header set on the request replaces it.
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, "a=1");
}

TEST_F(WebHttpClientTest, QueryGoesOutEscaped) {
    server.Enqueue("/q", 200);
    auto client = std::make_shared<WebHttpClient>(server.Url());
    auto request = client->Get("/q");
    // The space must become %20, and the # must be escaped because it would otherwise begin a
    // fragment, which is not sent to a server.
    Http::HttpRequestExtensions::SetParameter(request, "id", std::string("a&b=c #d"));
    auto task = request->SendAsync({});
    ASSERT_TRUE(Finish(task));
    ASSERT_EQ(server.Requests().size(), 1u);
    // The target is the request line as the server saw it, so this covers the sending as well as
    // the address building.
    EXPECT_EQ(server.Requests()[0].target, "/q?id=a%26b%3Dc%20%23d");
}

TEST_F(WebHttpClientTest, DownloadsKeepOnlyTheFileOfASuccess) {
    struct Case {
        int status;
        bool kept;
    };
    // 304 is no error, but it brings no content, so its file must not remain either.
    const Case cases[] = {{200, true}, {304, false}, {400, false}, {401, false}, {500, false}};
    auto client = std::make_shared<WebHttpClient>(server.Url());
    for (const Case& c : cases) {
        // Each status has its own file name and path, so a file left by one case cannot decide the
        // result of another.
        const std::string path = PathOf("file-" + std::to_string(c.status));
        // HTTP allows no body in a 304 answer, so that case is queued with an empty one.
        server.Enqueue("/f" + std::to_string(c.status), c.status, c.status == 304 ? "" : "body",
                       {{"ETag", "\"t" + std::to_string(c.status) + "\""}});
        auto task = client->DownloadFile("/f" + std::to_string(c.status), path)->SendAsync({});
        ASSERT_TRUE(Finish(task)) << c.status;
        EXPECT_EQ(task.Result()->ResponseCode(), c.status);
        // The path and the tag are reported for every status in the list, also when the file
        // itself is gone; OutputPath alone does not show that a file exists.
        EXPECT_EQ(task.Result()->OutputPath(), path);
        EXPECT_EQ(task.Result()->ETag(), "t" + std::to_string(c.status));
        EXPECT_EQ(std::filesystem::exists(path), c.kept) << c.status;
        if (c.kept) {
            EXPECT_EQ(ReadFile(path), "body");
        }
    }
}

TEST_F(WebHttpClientTest, TransportFailuresAnswerZeroAndLogInEveryBuild) {
    // The connection to this port has to fail. The task still completes normally, so callers learn
    // of the failure from status 0 and the log, not from an exception.
    auto refused = std::make_shared<WebHttpClient>(
        "http://127.0.0.1:" + std::to_string(tobble::testing::ScriptedHttpServer::DeadPort()));
    auto task = refused->Get("/x")->SendAsync({});
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(task.Result()->ResponseCode(), 0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Network exception"));

    // A server that never answers ends at the client's time-out as a transport failure.
    ScriptedAnswer hanging;
    hanging.delayMs = 5000;
    server.Enqueue("/hang", hanging);
    auto client = std::make_shared<WebHttpClient>(server.Url());
    client->SetTimeout(1);
    const auto start = std::chrono::steady_clock::now();
    auto late = client->Get("/hang")->SendAsync({});
    ASSERT_TRUE(Finish(late));
    EXPECT_EQ(late.Result()->ResponseCode(), 0);
    // The bound lies below the server's delay of 5000 ms, so only the client's time-out can end
    // the request soon enough.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));

    // A connection closed in the middle of the body is no answer: a download leaves no partial file.
    ScriptedAnswer torn;
    torn.body = std::string(2000, 'z');
    torn.closeMidBody = true;
    server.Enqueue("/torn", torn);
    const std::string path = PathOf("torn");
    auto download = client->DownloadFile("/torn", path)->SendAsync({});
    ASSERT_TRUE(Finish(download));
    // The status is 0 although the answer had begun, so a caller cannot take a cut body for a
    // success.
    EXPECT_EQ(download.Result()->ResponseCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WebHttpClientTest, CancelAbortsAtOnceAndDeletesTheDownload) {
    ScriptedAnswer trickle;
    trickle.body = std::string(400, 'x');
    trickle.trickleMs = 10;
    server.Enqueue("/slow", trickle);
    // The target file exists before the send, so the check after the cancel covers the old copy as
    // well as the partial bytes.
    const std::string path = PathOf("partial");
    { std::ofstream(path) << "old copy"; }
    auto client = std::make_shared<WebHttpClient>(server.Url());
    engine::CancellationTokenSource source;
    auto task = client->DownloadFile("/slow", path)->SendAsync(source.Token());
    // Gives the download time to get under way; the ASSERT below makes sure it is still running
    // when it is cancelled.
    pump.RunFor(std::chrono::milliseconds(300));
    ASSERT_FALSE(task.IsCompleted());
    const auto start = std::chrono::steady_clock::now();
    source.Cancel();
    // The pump waits longer than the 150 ms allowed, so a slow cancel fails the next check with
    // its measured time.
    ASSERT_TRUE(pump.RunUntil([&] { return task.IsCompleted(); }, std::chrono::milliseconds(1000)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(std::filesystem::exists(path));
    // The server must see the connection close, which shows that the transfer itself was stopped
    // and not only the task. It may notice this a little later, hence the longer limit.
    EXPECT_TRUE(pump.RunUntil([&] { return server.ClientGone(); }, std::chrono::milliseconds(2000)));
}

TEST_F(WebHttpClientTest, SlowAnswersNeverHoldTheFrame) {
    ScriptedAnswer late;
    late.delayMs = 2000;
    ScriptedAnswer trickle;
    trickle.body = std::string(100, 'y');
    trickle.trickleMs = 15;
    server.Enqueue("/late", late);
    server.Enqueue("/trickle", trickle);
    auto client = std::make_shared<WebHttpClient>(server.Url());
    auto get = client->Get("/late")->SendAsync({});
    auto post = client->Post("/late", "{}")->SendAsync({});
    auto download = client->DownloadFile("/trickle", PathOf("t"))->SendAsync({});
    // Taken after the three sends, so only frames that run while they are pending are counted.
    const long before = pump.frames;
    ASSERT_TRUE(
        pump.RunUntil([&] { return get.IsCompleted() && post.IsCompleted() && download.IsCompleted(); },
                      std::chrono::seconds(10)));
    // The late answer takes 2000 ms. A send that blocked the main thread would show up here twice,
    // as too few frames and as one frame longer than 50 ms.
    EXPECT_GT(pump.frames - before, 100);
    EXPECT_LT(pump.longest, std::chrono::milliseconds(50));
    EXPECT_EQ(get.Result()->ResponseCode(), 200);
    EXPECT_EQ(download.Result()->ResponseCode(), 200);
}

}  // namespace
}  // namespace HttpTesting
