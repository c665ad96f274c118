/*
 * Covers the futures meant for use across threads, the tasks built on them, and the watcher that
 * tracks a set of futures. The task tests run on one thread and fix the order of listeners and the
 * handling of an exception. The stress test races a completion, a cancellation and a row of
 * registrations against each other, then checks the totals once the threads have been joined. The
 * watcher tests use ordinary probes and follow the member count as futures finish.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureTask.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/ThreadSafe/FutureWatcher.h"
#include "tests/game/Scripts/Basement/ZuvekFramework/Futures/FutureTestTypes.h"

namespace TobbleTests {
namespace {

using namespace Basement::ZuvekFramework::Futures;
using Basement::ZuvekFramework::Futures::Util::ThreadSafe::FutureWatcher;
using State = FutureCompletionState;

// A thread-safe future finished from outside, counting its OnComplete calls.
class OpenFuture final : public ThreadSafeFuture {
public:
    // Atomic because OnComplete may run on either of the finishing threads.
    std::atomic<int> completions{0};

protected:
    // Does nothing, so the future stays running until a thread finishes it.
    void OnRun() override {}
    void OnComplete() override { completions.fetch_add(1); }
};

TEST(ThreadSafeFutureTest, ATaskCallsItsRunListenersAfterItsCompletion) {
    std::vector<std::string> log;
    auto task = std::make_shared<FutureTask<>>([&] { log.push_back("action"); });
    task->AddListenerOnRun([&](IFuture*) { log.push_back("run"); })
        ->AddListener(State::Done, [&](IFuture*) { log.push_back("done"); })
        ->AddListenerOnFinalize([&](IFuture*) { log.push_back("finalize"); });
    EXPECT_FALSE(task->isRun());
    task->Run();
    task->AddListenerOnRun([&](IFuture*) { log.push_back("late run"); });
    // The action completes the task before the run listeners are reached, so "run" follows
    // "finalize"; on a plain future it comes first. A run listener added afterwards is called at
    // once.
    EXPECT_EQ(log, (std::vector<std::string>{"action", "done", "finalize", "run", "late run"}));
}

TEST(ThreadSafeFutureTest, AFunctionTaskKeepsItsResult) {
    auto task = std::make_shared<FutureTask<int>>([] { return 42; });
    task->Run();
    EXPECT_TRUE(task->isDone());
    EXPECT_EQ(task->result(), 42);
}

TEST(ThreadSafeFutureTest, ATaskThatThrowsIsLoggedAndStaysRunning) {
    engine::ScopedLogCapture capture;
    bool ranListener = false;
    auto task = std::make_shared<FutureTask<int>>([]() -> int { throw std::runtime_error("task failure"); });
    task->AddListenerOnRun([&](IFuture*) { ranListener = true; });
    // The exception is written to the log and also reaches the caller of Run.
    EXPECT_THROW(task->Run(), std::runtime_error);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "task failure"));
    EXPECT_TRUE(task->isRun());
    // The throw leaves the task running and skips its run listeners. It doesn't end by itself, so
    // the Cancel below is what finishes it.
    EXPECT_FALSE(task->isDone() || task->isCancelled() || ranListener);
    // No value was produced, so the result is still the zero of its type.
    EXPECT_EQ(task->result(), 0);
    task->Cancel();
    EXPECT_TRUE(task->isCancelled());
}

// Two threads finish the same running future while a third registers listeners: exactly one finish
// wins, OnComplete runs once, and every listener is called exactly once (or, for the losing kind, never).
TEST(ThreadSafeFutureTest, StressCompleteAgainstCancel) {
    constexpr int kRounds = 2000;
    constexpr int kListeners = 8;
    for (int round = 0; round < kRounds; ++round) {
        auto future = std::make_shared<OpenFuture>();
        future->Run();
        std::atomic<int> both{0}, done{0}, cancelled{0}, finalized{0};
        std::atomic<int> ready{0};
        // A spinning start gate. Each thread adds itself and waits for the count of three, so that
        // the calls overlap as closely as possible. The number must match the threads started
        // below, or they would spin forever.
        auto waitForAll = [&] {
            ready.fetch_add(1);
            while (ready.load() < 3) {
            }
        };
        std::thread completer([&] {
            waitForAll();
            future->Complete(false);
        });
        std::thread canceller([&] {
            waitForAll();
            future->Cancel();
        });
        std::thread listener([&] {
            waitForAll();
            // A registration may land before, during or after the finish. The finishing thread
            // calls the early ones and AddListener answers the late ones itself, and none may be
            // lost or called twice in between.
            for (int i = 0; i < kListeners; ++i) {
                future->AddListener(State::Both, [&](IFuture*) { both.fetch_add(1); });
                future->AddListener(State::Done, [&](IFuture*) { done.fetch_add(1); });
                future->AddListener(State::Cancelled, [&](IFuture*) { cancelled.fetch_add(1); });
                future->AddListenerOnFinalize([&](IFuture*) { finalized.fetch_add(1); });
            }
        });
        // The threads must be joined before the checks: they use this round's locals by reference,
        // and a failed ASSERT returns from the test, where destroying an unjoined thread would end
        // the program.
        completer.join();
        canceller.join();
        listener.join();
        // Exactly one flag may be set; the values are equal if both finishes or neither took
        // effect.
        ASSERT_NE(future->isDone(), future->isCancelled()) << "round " << round;
        ASSERT_EQ(future->completions.load(), 1) << "round " << round;
        ASSERT_EQ(both.load(), kListeners);
        ASSERT_EQ(finalized.load(), kListeners);
        // If the completion won, done is 8 and cancelled is 0; if the cancellation won, it is the
        // other way round.
        ASSERT_EQ(done.load(), future->isDone() ? kListeners : 0);
        ASSERT_EQ(cancelled.load(), future->isCancelled() ? kListeners : 0);
    }
}

TEST(FutureWatcherTest, MembersLeaveAsTheyFinish) {
    FutureWatcher watcher;
    auto finished = std::make_shared<ProbeFuture>();
    finished->Complete(false);
    watcher.AddFuture(finished);
    watcher.AddFuture(nullptr);
    // A finished future and a null one are both passed over without an error.
    EXPECT_EQ(watcher.futuresCount(), 0);

    auto running = std::make_shared<ProbeFuture>();
    running->Run();
    watcher.AddFuture(running);
    // The same future is held once, so the count stays 1 and drops to 0 with a single finish.
    watcher.AddFuture(running);
    EXPECT_EQ(watcher.futuresCount(), 1);
    running->Complete(false);
    EXPECT_EQ(watcher.futuresCount(), 0);
}

TEST(FutureWatcherTest, CancelAndForceCompleteFinishEveryMemberAndForgetIt) {
    FutureWatcher watcher;
    auto a = std::make_shared<ProbeFuture>();
    auto b = std::make_shared<ProbeFuture>();
    auto promise = std::make_shared<ProbeFuture>();
    promise->MakePromise();
    for (auto& f : {a, b, promise}) {
        f->Run();
        watcher.AddFuture(f);
    }
    watcher.CancelFutures();
    EXPECT_TRUE(a->isCancelled() && b->isCancelled());
    EXPECT_EQ(watcher.futuresCount(), 1);  // the promise ignored Cancel and is still running
    // Unlike CancelFutures, this also ends a promise, and it marks the future as finished from
    // outside.
    watcher.ForceCompleteFutures();
    EXPECT_TRUE(promise->isDone() && promise->isExternal());
    EXPECT_EQ(watcher.futuresCount(), 0);
}

}  // namespace
}  // namespace TobbleTests
