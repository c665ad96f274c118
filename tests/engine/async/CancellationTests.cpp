/*
 * Checks cancellation sources, their tokens and the callbacks registered on them. Cancelling a
 * source runs its callbacks inside the Cancel call, so the tests look at the results straight
 * afterwards, without running frames. Linked sources pass cancellation from parent to child only,
 * until they are disposed.
 */
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/base/Exceptions.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

TEST(CancellationTests, CallbacksRunOnceInOrderAndDisposedOnesDoNot) {
    CancellationTokenSource source;
    std::vector<int> calls;
    auto first = source.Token().Register([&] { calls.push_back(1); });
    auto dropped = source.Token().Register([&] { calls.push_back(2); });
    auto third = source.Token().Register([&] { calls.push_back(3); });
    dropped.Dispose();
    source.Cancel();
    // The second call finds the source already cancelled and must not run the callbacks again; 2
    // is missing because its registration was disposed before the first.
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // Registering on a cancelled token runs the callback at once.
    auto late = source.Token().Register([&] { calls.push_back(4); });
    EXPECT_EQ(calls.back(), 4);
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTests, DefaultTokenNeverCancels) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    // A token without a source can never call back, so the registration it returns tests as false.
    EXPECT_FALSE(none.Register([] {}));
}

TEST(CancellationTests, LinkedSourceCancelsWithAnyParentButNotTheOtherWay) {
    CancellationTokenSource a;
    CancellationTokenSource b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());

    // A fresh link is needed because the first was cancelled directly. Cancelling b alone is
    // enough for it, and a stays untouched.
    auto second = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    b.Cancel();
    EXPECT_TRUE(second.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    // Linked to an already cancelled token: cancelled from the start.
    EXPECT_TRUE(CancellationTokenSource::CreateLinkedTokenSource({b.Token()}).IsCancellationRequested());
}

TEST(CancellationTests, DisposedLinkedSourceNoLongerFollowsItsParent) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
    linked.Dispose();
    parent.Cancel();
    EXPECT_FALSE(linked.IsCancellationRequested());
}

TEST(CancellationTests, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    ScopedLogCapture log;
    CancellationTokenSource source;
    bool second = false;
    // The throwing callback is registered first, so the second one runs only if its exception does
    // not escape from the loop over callbacks.
    auto a = source.Token().Register([] { throw InvalidOperationException("callback failed"); });
    auto b = source.Token().Register([&] { second = true; });
    source.Cancel();
    EXPECT_TRUE(second);
    EXPECT_TRUE(log->Contains("callback failed"));
}

}  // namespace
}  // namespace engine::testing
