/*
 * Pins down the life of a single future: running, completing or cancelling, being reused, and the
 * point at which each kind of listener is called. Most tests drive a probe by hand and then
 * compare the fixture's log, or a call counter, with the expected sequence. The rule behind many
 * of them is that the first finish wins: later Run, Complete and Cancel calls change nothing until
 * Reuse resets the future.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/ThreadSafeFuture.h"
#include "tests/game/Scripts/Basement/ZuvekFramework/Futures/FutureTestTypes.h"

namespace TobbleTests {
namespace {

using namespace Basement::ZuvekFramework::Futures;
using State = FutureCompletionState;

class FutureTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // The text is copied into the listener, but the log is reached through the fixture, so the
    // listener must not be called after the test has ended.
    FutureListener Say(std::string text) {
        return [this, text](IFuture*) { log.push_back(text); };
    }
    std::string Joined() const {
        std::string all;
        for (const auto& line : log) {
            all += (all.empty() ? "" : " ") + line;
        }
        return all;
    }
};

TEST_F(FutureTest, ListenersSeeOneLifeInTheFixedOrder) {
    auto future = std::make_shared<ProbeFuture>(&log);
    // Finalize is registered first and run last, yet they are called in the opposite order, so the
    // kind of listener decides its place and not the order of registration.
    future->AddListenerOnFinalize(Say("finalize"))
        ->AddListener(State::Cancelled, Say("cancelled"))
        ->AddListener(State::Done, Say("done"))
        ->AddListener(State::Both, Say("both"))
        ->AddListenerOnRun(Say("run"))
        ->Run();
    // This Run and the Complete and Cancel calls after the first finish are ignored. The log shows
    // one life, and isExternal stays false despite the later Complete(true).
    future->Run();
    future->Complete(false);
    future->Complete(true);
    future->Cancel();
    EXPECT_EQ(Joined(), "run f.OnRun f.OnComplete done both finalize");
    EXPECT_TRUE(future->isDone() && future->isRun());
    EXPECT_FALSE(future->isCancelled() || future->isExternal());
}

TEST_F(FutureTest, AFutureFinishedBeforeItRanNeverRuns) {
    auto completed = std::make_shared<ProbeFuture>(&log, "c");
    completed->AddListenerOnRun(Say("c.run"));
    completed->Complete(true);
    completed->Run();
    auto cancelled = std::make_shared<ProbeFuture>(&log, "x");
    cancelled->Cancel();
    cancelled->Complete(false);
    // Neither future has an OnRun entry. The hook OnComplete also follows a Cancel, even when the
    // future has not run.
    EXPECT_EQ(Joined(), "c.OnComplete x.OnComplete");
    EXPECT_TRUE(completed->isDone() && completed->isExternal() && !completed->isRun());
    EXPECT_TRUE(cancelled->isCancelled() && !cancelled->isDone());

    // A run listener of a future that never ran waits for a run after Reuse.
    log.clear();
    EXPECT_TRUE(completed->Reuse());
    // Reuse clears the run and finish flags but keeps the external mark left by Complete(true).
    EXPECT_TRUE(completed->isExternal());
    completed->Run();
    EXPECT_EQ(Joined(), "c.run c.OnRun");
}

TEST_F(FutureTest, RegistrationOnAFinishedFutureAnswersAtOnce) {
    struct Case {
        bool cancel;
        State state;
        bool called;
    };
    // On a finished future a listener is called only if its state fits the actual ending, and Both
    // fits either one.
    for (const Case c : {Case{false, State::Done, true}, Case{false, State::Cancelled, false},
                         Case{false, State::Both, true}, Case{true, State::Done, false},
                         Case{true, State::Cancelled, true}, Case{true, State::Both, true}}) {
        auto future = std::make_shared<ProbeFuture>();
        future->Run();
        c.cancel ? future->Cancel() : future->Complete(false);
        int calls = 0;
        future->AddListener(c.state, [&](IFuture*) { ++calls; });
        EXPECT_EQ(calls, c.called ? 1 : 0) << "cancel " << c.cancel << " state " << static_cast<int>(c.state);
        future->AddListenerOnRun([&](IFuture*) { ++calls; });
        future->AddListenerOnFinalize([&](IFuture*) { ++calls; });
        // The run and finalize listeners answer at once after either ending and add 2, so the
        // total is 3 when the state listener was called as well and 2 otherwise.
        EXPECT_EQ(calls, c.called ? 3 : 2);
    }
}

TEST_F(FutureTest, RemovalTakesTheRightRegistration) {
    auto future = std::make_shared<ProbeFuture>();
    // The listener is kept in a variable because removal has to be given the same one that was
    // registered.
    auto twice = Say("twice");
    future->AddListener(State::Cancelled, twice);
    future->AddListener(State::Done, twice);
    future->RemoveListener(twice);  // the earlier entry, the Cancelled one
    auto run = Say("run");
    future->AddListenerOnRun(run);
    future->AddListenerOnRun(Say("other run"));
    future->RemoveListenerOnRun(run);
    // A listener removed during the pass is still called from the pass's list.
    auto late = Say("late");
    future->AddListener(State::Done, [&](IFuture* f) { f->RemoveListener(late); });
    future->AddListener(State::Done, late);
    // The Done pass logs "twice" from the entry that was left, then the lambda removes late, which
    // is still called. The removed run listener leaves no entry.
    future->Run();
    future->Complete(false);
    EXPECT_EQ(Joined(), "other run twice late");
}

TEST_F(FutureTest, ReuseOnlyRevivesAFinishedFuture) {
    auto future = std::make_shared<ProbeFuture>();
    // Reuse refuses both a future that has not started and one still running, and reports that by
    // returning false.
    EXPECT_FALSE(future->Reuse());
    future->Run();
    EXPECT_FALSE(future->Reuse());
    future->Complete(true);
    EXPECT_TRUE(future->Reuse());
    EXPECT_FALSE(future->isRun() || future->isDone() || future->isCancelled());
    EXPECT_TRUE(future->isExternal());
    future->Run();
    EXPECT_EQ(future->runs, 2);
}

TEST_F(FutureTest, AnInstantFutureHasFinishedWhenRunReturns) {
    auto future = std::make_shared<ProbeFuture>(&log, "f", true);
    future->AddListener(State::Done, Say("done"))->AddListenerOnFinalize(Say("finalize"));
    auto returned = future->Run();
    log.push_back("returned");
    // Run hands back the future itself, which is what allows calls to be chained on its result.
    EXPECT_EQ(returned.get(), future.get());
    EXPECT_EQ(Joined(), "f.OnRun f.OnComplete done finalize returned");

    auto dummy = std::make_shared<DummyBreakFuture>();
    EXPECT_TRUE(dummy->Run()->isDone());
}

TEST_F(FutureTest, APromiseIgnoresCancel) {
    auto future = std::make_shared<ProbeFuture>();
    future->MakePromise();
    future->Run();
    // A promise can still be completed; it is just Cancel that has no effect on it.
    future->Cancel();
    EXPECT_FALSE(future->isCancelled());
    future->Complete(false);
    EXPECT_TRUE(future->isDone());
}

TEST_F(FutureTest, CastChecksTheType) {
    IFuturePtr future = std::make_shared<ProbeFuture>();
    EXPECT_EQ(future->Cast<ProbeFuture>().get(), future.get());
    EXPECT_EQ(future->Cast<ProbeFuture>().use_count(), 2);  // shares the ownership
    EXPECT_THROW(future->Cast<ThreadSafeFuture>(), engine::InvalidCastException);
}

TEST_F(FutureTest, ListenersMayReleaseTheLastOwner) {
    auto holder = std::make_shared<ProbeFuture>();
    std::weak_ptr<ProbeFuture> weak = holder;
    holder->AddListener(State::Done, [&](IFuture*) { holder.reset(); });
    holder->AddListenerOnFinalize(Say("finalize"));
    holder->Run();
    // The temporary from lock owns the future until this statement ends. The listener's reset
    // therefore doesn't destroy it in the middle of the pass, finalize is still called, and the
    // weak pointer expires right after.
    weak.lock()->Complete(false);
    EXPECT_EQ(Joined(), "finalize");
    EXPECT_TRUE(weak.expired());
}

TEST_F(FutureTest, AThrowingListenerReachesTheCallerAndSkipsTheRest) {
    auto future = std::make_shared<ProbeFuture>();
    future->AddListener(State::Done, [](IFuture*) { throw engine::InvalidOperationException("listener"); });
    future->AddListener(State::Done, Say("later"));
    future->AddListenerOnFinalize(Say("finalize"));
    EXPECT_THROW(future->Complete(false), engine::InvalidOperationException);
    // The state is set before the listeners are called, so the future stays done although the pass
    // was cut short. Neither the later listener nor the finalize one ran, hence the empty log.
    EXPECT_TRUE(future->isDone());
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace TobbleTests
