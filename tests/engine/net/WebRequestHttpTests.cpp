/*
 * Drives GET and POST requests through the fixture's transport and checks what a caller can read
 * back: status, kind of error, headers, body, progress and timing. The usual path is to create a
 * request, set its headers, Send it, poll with WaitDone and then read the results. The loopback
 * server picks its answer by path, and /echo reports the headers it saw as X-Seen- headers; where
 * the exact bytes of the request matter, a RawCaptureServer takes its place. The tests keep two
 * failures apart: a 4xx or 5xx answer is an HTTP error, while a request that got no usable answer
 * is a network error with a code below 100.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/base/Exceptions.h"
#include "tests/engine/net/RawCaptureServer.h"
#include "tests/engine/net/WebRequestFixture.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;
using WebRequestHttpTests = WebRequestFixture;

TEST_F(WebRequestHttpTests, StatusesAreResponsesAndRunSideBySide) {
    struct Case {
        int status;
        bool httpError;
    };
    const std::vector<Case> cases = {{200, false}, {204, false}, {400, true},
                                     {401, true},  {500, true},  {503, true}};
    // Every answer takes 300 ms; run one after another they would need 1.8 s.
    std::vector<std::unique_ptr<WebRequest>> requests;
    auto started = Clock::now();
    for (const Case& c : cases) {
        // Send returns without waiting for the answer, so all six delays run at the same time.
        requests.push_back(SendGet("/status/" + std::to_string(c.status) + "?delay=300"));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        WebRequest& request = *requests[i];
        SCOPED_TRACE(c.status);
        ASSERT_TRUE(WaitDone(request));
        EXPECT_EQ(request.ResponseCode(), c.status);
        EXPECT_EQ(request.IsHttpError(), c.httpError);
        EXPECT_FALSE(request.IsNetworkError());
        // A 204 answer carries no body, so its text is empty while the others name their status.
        EXPECT_EQ(request.Text(), c.status == 204 ? "" : "status " + std::to_string(c.status));
        if (c.httpError) {
            // The status is searched for as a substring, which leaves the rest of the error
            // wording free to change.
            EXPECT_NE(request.Error().find(std::to_string(c.status)), std::string::npos) << request.Error();
        } else {
            EXPECT_EQ(request.Error(), "");
        }
    }
    // The limit lies between one delay of 300 ms and the 1.8 s of a serial run, with room for a
    // slow machine on either side.
    EXPECT_LT(Clock::now() - started, 1200ms);
}

TEST_F(WebRequestHttpTests, ConditionalGetReadsTheEntityTagAndGetsNotModified) {
    auto first = SendGet("/etag");
    ASSERT_TRUE(WaitDone(*first));
    ASSERT_EQ(first->ResponseCode(), 200);
    EXPECT_EQ(first->Text(), "fresh");
    std::optional<std::string> tag = first->GetResponseHeader("ETag");
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(*tag, "\"v1\"");
    // Header names are matched without regard to case: "etag" here and "ETAG" below find the same
    // value as "ETag". An absent header gives nullopt and not an empty string.
    EXPECT_EQ(first->GetResponseHeader("etag"), tag);
    EXPECT_EQ(first->GetResponseHeader("X-Missing"), std::nullopt);

    auto second = WebRequest::Get(server.Url("/etag"));
    // The quotes are part of the tag, so the value goes back exactly as it was read.
    second->SetRequestHeader("If-None-Match", *tag);
    second->Send(transport);
    ASSERT_TRUE(WaitDone(*second));
    EXPECT_EQ(second->ResponseCode(), 304);
    // A 304 is neither kind of error; the caller learns from the code that its copy is still good.
    EXPECT_FALSE(second->IsHttpError());
    EXPECT_FALSE(second->IsNetworkError());
    EXPECT_EQ(second->Text(), "");
    EXPECT_EQ(second->GetResponseHeader("ETAG"), tag);
}

TEST_F(WebRequestHttpTests, ContentLengthAndBinaryBodyAreReadBack) {
    auto request = SendGet("/big");
    ASSERT_TRUE(WaitDone(*request));
    const std::string expected = LoopbackServer::BigBody();
    EXPECT_EQ(request->GetResponseHeader("content-length"), std::to_string(expected.size()));
    // The sizes must match before the comparison below, since std::equal with three iterators
    // reads as many elements from the second range as the first one has.
    ASSERT_EQ(request->Data().size(), expected.size());
    // The expected text is viewed as unsigned bytes because plain char may be signed: the byte
    // 0x80 would then compare as -128 against 128.
    EXPECT_TRUE(std::equal(request->Data().begin(), request->Data().end(),
                           reinterpret_cast<const std::uint8_t*>(expected.data())));
    EXPECT_EQ(request->DownloadedBytes(), expected.size());
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(WebRequestHttpTests, ProgressGrowsWhileTheBodyArrives) {
    auto request = SendGet("/sized");
    bool sawPartial = false;
    auto end = Clock::now() + 5s;
    // The deadline keeps a stalled transfer from hanging the test; the checks after the loop then
    // fail instead.
    while (!request->IsDone() && Clock::now() < end) {
        float progress = request->DownloadProgress();
        EXPECT_GE(progress, 0.0f);
        EXPECT_LE(progress, 1.0f);
        // The flag stays set once any poll has seen a value strictly between 0 and 1, so one
        // partial reading among the polls is enough.
        sawPartial = sawPartial || (progress > 0.0f && progress < 1.0f);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(request->DownloadedBytes(), 4000u);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(WebRequestHttpTests, RequestHeadersGoOutInTheOrderSet) {
    // The capture server accepts one connection, so it can serve one request and each test makes
    // its own.
    RawCaptureServer capture;
    auto request = WebRequest::Get(capture.Url());
    request->SetRequestHeader("If-None-Match", "\"v1\"");
    request->SetRequestHeader("Authorization", "Basic dXNlcjprZXk=");
    request->SetRequestHeader("Access-Control-Allow-Headers", "*");
    // libcurl takes a header line of the form "X-Empty:" as an order to leave the header out, so
    // an empty value needs its own form to be sent at all.
    request->SetRequestHeader("X-Empty", "");
    request->SetRequestHeader("authorization", "Basic b3RoZXI=");  // replaces, keeps its place
    request->Send(transport);
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->ResponseCode(), 200);
    const std::string head = capture.RequestHead();
    // Searching for the four lines as one string proves their order and also that nothing stands
    // between them. It fixes the form of the empty header as well, with no blank after the colon.
    EXPECT_NE(head.find("If-None-Match: \"v1\"\r\n"
                        "Authorization: Basic b3RoZXI=\r\n"
                        "Access-Control-Allow-Headers: *\r\n"
                        "X-Empty:\r\n"),
              std::string::npos)
        << head;
    // The first Authorization value must be gone from the whole head, not merely be followed by
    // the second one.
    EXPECT_EQ(head.find("dXNlcjprZXk="), std::string::npos) << head;
}

TEST_F(WebRequestHttpTests, UrlsAreEscapedOnTheWireAndNeedAScheme) {
    RawCaptureServer capture;
    // A blank becomes %20 in the path but + in the query, and an escape that is already there is
    // kept: %41 becomes neither "A" nor %2541.
    auto request = WebRequest::Get(capture.Url() + "a b?x=1 2&y=%41");
    request->Send(transport);
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->ResponseCode(), 200) << request->Error();
    EXPECT_TRUE(capture.RequestHead().starts_with("GET /a%20b?x=1+2&y=%41 HTTP/1.1\r\n"))
        << capture.RequestHead();

    // libcurl would by default guess a scheme for such a URL. A refused connection would be a
    // network error too, so the message is checked to show that the URL itself was rejected.
    auto schemeless = WebRequest::Get("127.0.0.1:1/x");
    schemeless->Send(transport);
    ASSERT_TRUE(WaitDone(*schemeless));
    EXPECT_TRUE(schemeless->IsNetworkError());
    EXPECT_TRUE(schemeless->Error().starts_with("Malformed URL")) << schemeless->Error();
}

TEST_F(WebRequestHttpTests, PostSendsTheRawBodyInOnePieceWithItsType) {
    // Without contentTypeArgument the shorter Post overload is used, whose type is
    // application/json. A contentTypeHeader is set after the request is made and replaces the type
    // given by either overload.
    struct Case {
        const char* name;
        std::string body;
        std::optional<std::string> contentTypeArgument;
        std::optional<std::string> contentTypeHeader;
        std::string expectedType;
    };
    const std::vector<Case> cases = {
        {"default type", R"({"a":"h\u00e9llo ✓"})", std::nullopt, std::nullopt, "application/json"},
        {"header wins", "x=1", std::string("application/json"), std::string("text/plain; charset=utf-8"),
         "text/plain; charset=utf-8"},
        {"type argument", "a=b", std::string("application/x-www-form-urlencoded"), std::nullopt,
         "application/x-www-form-urlencoded"},
        // Large enough that curl would otherwise ask for "100-continue" first.
        {"large body", std::string(2 * 1024 * 1024, 'z'), std::nullopt, std::nullopt, "application/json"},
        {"empty body", "", std::nullopt, std::nullopt, "application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = c.contentTypeArgument
                           ? WebRequest::Post(server.Url("/echo"), c.body, *c.contentTypeArgument)
                           : WebRequest::Post(server.Url("/echo"), c.body);
        if (c.contentTypeHeader) {
            request->SetRequestHeader("Content-Type", *c.contentTypeHeader);
        }
        request->Send(transport);
        ASSERT_TRUE(WaitDone(*request));
        ASSERT_EQ(request->ResponseCode(), 200) << request->Error();
        EXPECT_EQ(request->Text(), c.body);
        EXPECT_EQ(request->GetResponseHeader("X-Seen-Content-Type"), c.expectedType);
        // For the empty body this expects "0", so a POST without content still states its length.
        EXPECT_EQ(request->GetResponseHeader("X-Seen-Content-Length"), std::to_string(c.body.size()));
        EXPECT_EQ(request->GetResponseHeader("X-Seen-Transfer-Encoding"), "<none>");
        EXPECT_EQ(request->GetResponseHeader("X-Seen-Expect"), "<none>");
    }
}

TEST_F(WebRequestHttpTests, AbortEndsAtOnceAndDropsTheConnection) {
    // A body that trickles, and an answer that has not even started.
    for (const char* path : {"/slow", "/delay?ms=3000"}) {
        SCOPED_TRACE(path);
        // The counter is atomic because a callback may run on the transport's worker. It is
        // declared before the request, so it outlives the request that refers to it.
        std::atomic<int> callbacks{0};
        auto request = WebRequest::Get(server.Url(path));
        request->SetCompletionCallback([&] { ++callbacks; });
        request->Send(transport);
        // Abort has to hit a running transfer; the short sleep after this gives /slow time to
        // start its body, while the delayed path is still silent.
        ASSERT_TRUE(WaitFor([&] { return transport.ActiveTransfers() == 1; }, 1s));
        std::this_thread::sleep_for(50ms);
        ASSERT_FALSE(request->IsDone());

        request->Abort();
        EXPECT_TRUE(request->IsDone());
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_LT(request->ResponseCode(), 100);
        EXPECT_EQ(request->Error(), "Request aborted");
        // The count is read without waiting: Abort has run the callback by the time it returns.
        // The second Abort below must then change nothing.
        EXPECT_EQ(callbacks.load(), 1);
        EXPECT_TRUE(WaitFor([&] { return transport.ActiveTransfers() == 0; }, 100ms));
        request->Abort();
        EXPECT_EQ(callbacks.load(), 1);
    }
    // An idle transport alone wouldn't show that the socket was closed, so the server's side of
    // the connection is asked too.
    EXPECT_TRUE(WaitFor([&] { return server.ClientGone(); }, 1s));
}

TEST_F(WebRequestHttpTests, TimeOutEndsASlowAnswerAsANetworkError) {
    auto request = WebRequest::Get(server.Url("/slow"));
    // The limit is in seconds and covers the whole transfer: /slow keeps trickling data, and that
    // must not extend it. The bounds of 900 ms and 2.5 s allow for timer slack around one second.
    request->SetTimeout(1);
    auto started = Clock::now();
    request->Send(transport);
    ASSERT_TRUE(WaitDone(*request, 3s));
    auto elapsed = Clock::now() - started;
    EXPECT_GE(elapsed, 900ms);
    EXPECT_LT(elapsed, 2500ms);
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    // The code is 0 even if the status line had already arrived, so half an answer can't be taken
    // for a complete one.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
}

TEST_F(WebRequestHttpTests, TransportFailuresGiveACodeBelowOneHundred) {
    // Nothing listens on this port, so the connection is refused and no HTTP status can exist.
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/";
    // Only http and https reach the network, also through a redirect.
    for (const std::string& url : {refused, std::string("ftp://127.0.0.1:1/x"),
                                   std::string("gopher://127.0.0.1:1/"), std::string("dict://127.0.0.1:1/"),
                                   std::string("jar:http://127.0.0.1:1/x"), server.Url("/redirect/file")}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        request->Send(transport);
        ASSERT_TRUE(WaitDone(*request));
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_FALSE(request->IsHttpError());
        EXPECT_LT(request->ResponseCode(), 100);
        EXPECT_FALSE(request->Error().empty());
        EXPECT_EQ(request->Text(), "");
    }
    // The counterpart to /redirect/file above: redirects are followed as such, and what gets
    // refused is the scheme of the target.
    auto followed = SendGet("/redirect/ok");
    ASSERT_TRUE(WaitDone(*followed));
    EXPECT_EQ(followed->ResponseCode(), 200);
    EXPECT_EQ(followed->Text(), "status 200");
}

TEST_F(WebRequestHttpTests, MisuseIsRefused) {
    auto request = WebRequest::Get(server.Url("/status/200"));
    EXPECT_THROW(request->SetRequestHeader("Bad Name", "x"), ArgumentException);
    EXPECT_THROW(request->SetRequestHeader("", "x"), ArgumentException);
    // CR and LF would end the header line and let the rest of the value pass as a header of its
    // own.
    EXPECT_THROW(request->SetRequestHeader("X-Injected", "a\r\nHost: elsewhere"), ArgumentException);
    // The explicit length carries the NUL into the call; as a plain C string the value would end
    // after "a" and be accepted.
    EXPECT_THROW(request->SetRequestHeader("X-Injected", std::string_view("a\0b", 3)), ArgumentException);
    // A refused call leaves nothing behind, so the request can still be used.
    EXPECT_TRUE(request->RequestHeaders().empty());
    // The content type of a body is a header value too.
    EXPECT_THROW(WebRequest::Post(server.Url("/echo"), "{}", "text/plain\r\nX-Injected: ctype"),
                 ArgumentException);
    auto upload = WebRequest::Post(server.Url("/echo"), "{}");
    // A bare LF is refused as well, not just the CRLF pair.
    EXPECT_THROW(upload->SetUploadData("{}", "text/plain\nX-Injected: ctype"), ArgumentException);
    // The length 12 is ten characters of "text/plain", the NUL and the "x".
    EXPECT_THROW(upload->SetUploadData("{}", std::string("text/plain\0x", 12)), ArgumentException);

    request->Send(transport);
    // Send may be called once, and from then on the headers are fixed. Both calls throw whether or
    // not the transfer has already finished.
    EXPECT_THROW(request->Send(transport), InvalidOperationException);
    EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), InvalidOperationException);
    ASSERT_TRUE(WaitDone(*request));

    auto disposed = WebRequest::Get(server.Url("/status/200"));
    disposed->Dispose();
    EXPECT_THROW(disposed->Send(transport), ObjectDisposedException);
}

}  // namespace
}  // namespace engine::testing
