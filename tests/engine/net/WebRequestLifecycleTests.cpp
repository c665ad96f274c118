/*
 * Checks when, where and whether a completion callback runs as requests finish, are disposed or
 * lose their transport. With a poster set, the transport hands the callback to PostQueue and it
 * runs in Drain on the test's thread; without one it runs on the worker. The tests wait on the
 * count of active transfers or pending calls before they act, so that a dispose or shutdown hits
 * the intended moment. Counters touched by the worker are atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/engine/net/WebRequestFixture.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;
using WebRequestLifecycleTests = WebRequestFixture;

// Stands in for the main thread's post queue: calls pile up until the test drains them.
class PostQueue {
public:
    void Post(std::function<void()> call) {
        std::lock_guard lock(_mutex);
        _calls.push_back(std::move(call));
    }
    // Takes the queued calls out under the lock and runs them after releasing it, so a call may
    // itself Post without deadlocking. Whatever is posted meanwhile waits for the next Drain.
    // Returns how many calls ran.
    std::size_t Drain() {
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard lock(_mutex);
            calls.swap(_calls);
        }
        for (auto& call : calls) {
            call();
        }
        return calls.size();
    }
    std::size_t Pending() const {
        std::lock_guard lock(_mutex);
        return _calls.size();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _calls;
};

TEST_F(WebRequestLifecycleTests, CompletionIsPostedAndRunsWhereTheQueueIsDrained) {
    PostQueue queue;
    transport.SetMainThreadPoster([&](std::function<void()> call) { queue.Post(std::move(call)); });
    std::vector<std::thread::id> ranOn;
    // It has no callback and so must post nothing, which is why exactly one call is expected in
    // the queue below.
    auto done = SendGet("/status/200");  // sent before the callback request, on the same poster
    auto request = WebRequest::Get(server.Url("/status/503"));
    request->SetCompletionCallback([&] { ranOn.push_back(std::this_thread::get_id()); });
    request->Send(transport);
    ASSERT_TRUE(WaitDone(*request));
    // IsDone may turn true before the call has been posted, so the queue needs a wait of its own.
    ASSERT_TRUE(WaitFor([&] { return queue.Pending() == 1; }, 1s));
    EXPECT_TRUE(ranOn.empty());
    EXPECT_EQ(queue.Drain(), 1u);
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    EXPECT_EQ(request->ResponseCode(), 503);

    // Disposed after the post but before the drain: the callback is dropped.
    int late = 0;
    auto disposed = WebRequest::Get(server.Url("/status/200"));
    disposed->SetCompletionCallback([&] { ++late; });
    disposed->Send(transport);
    // Waiting for the post, not for IsDone, puts the Dispose between post and drain.
    ASSERT_TRUE(WaitFor([&] { return queue.Pending() == 1; }, 5s));
    disposed->Dispose();
    queue.Drain();
    EXPECT_EQ(late, 0);
}

TEST_F(WebRequestLifecycleTests, WithoutAPosterTheCallbackRunsOnTheWorker) {
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    auto request = WebRequest::Get(server.Url("/status/200"));
    request->SetCompletionCallback([&] {
        // The plain thread id is written before the atomic flag is set and read after the flag was
        // seen, so the two threads don't race on it.
        ranOn = std::this_thread::get_id();
        ran = true;
    });
    request->Send(transport);
    ASSERT_TRUE(WaitFor([&] { return ran.load(); }, 5s));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST_F(WebRequestLifecycleTests, DestroyingARunningRequestAbortsItSilently) {
    std::atomic<int> callbacks{0};
    {
        auto request = WebRequest::Get(server.Url("/slow"));
        request->SetCompletionCallback([&] { ++callbacks; });
        request->Send(transport);
        ASSERT_TRUE(WaitFor([&] { return transport.ActiveTransfers() == 1; }, 1s));
    }
    EXPECT_TRUE(WaitFor([&] { return transport.ActiveTransfers() == 0; }, 100ms));
    // Nothing signals a callback that doesn't come, so the test leaves a late one some time to
    // show up.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(callbacks.load(), 0);
}

TEST_F(WebRequestLifecycleTests, StoppingTheTransportEndsItsRequestsWithoutCallbacks) {
    std::atomic<int> callbacks{0};
    auto request = WebRequest::Get(server.Url("/slow"));
    request->SetCompletionCallback([&] { ++callbacks; });
    {
        // The inner scope destroys the transport while its request is still running.
        WebRequestTransport shortLived;
        request->Send(shortLived);
        ASSERT_TRUE(WaitFor([&] { return shortLived.ActiveTransfers() == 1; }, 1s));
    }
    // There is no polling here: the transport's destructor has to finish its requests before it
    // returns.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(callbacks.load(), 0);
    request.reset();  // its transport is gone; disposing must not reach it
}

TEST_F(WebRequestLifecycleTests, SharedTransportServesPlainSend) {
    auto request = WebRequest::Get(server.Url("/status/200"));
    // The shared transport outlives the test server; an idle kept-alive connection would hold the
    // server's shutdown for its keep-alive time.
    request->SetRequestHeader("Connection", "close");
    request->Send();
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->Text(), "status 200");
}

}  // namespace
}  // namespace engine::testing
