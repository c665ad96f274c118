/*
 * Exercises the containers that run several futures: parallel, sequential, semaphore-limited,
 * queued and staged. Tests that check order give probes and listeners one shared log, then compare
 * its joined text with a single string, so a hook that comes early, late or twice fails the test.
 * The probes finish when a test calls Complete or Cancel on them, or inside Run when made instant,
 * which lets a test stop between two steps and look at the group. The remaining tests read counts
 * and state flags instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/FutureQueue.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/FutureScenario.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/SemaphoreFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/SequenceFuture.h"
#include "tests/game/Scripts/Basement/ZuvekFramework/Futures/FutureTestTypes.h"
#include "tests/support/ExpectThrow.h"

namespace TobbleTests {
namespace {

using namespace Basement::ZuvekFramework::Futures;
using namespace Basement::ZuvekFramework::Futures::Util;
using State = FutureCompletionState;

// Probes and listeners keep a pointer into this fixture, so they must not be called after the test
// has ended. GoogleTest builds a new fixture for each test, so a log starts empty.
class FutureGroupTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    std::shared_ptr<ProbeFuture> Probe(std::string name, bool instant = false) {
        return std::make_shared<ProbeFuture>(&log, std::move(name), instant);
    }
    FutureListener Say(std::string text) {
        return [this, text](IFuture*) { log.push_back(text); };
    }
    // The separator is added only once there is text before it, so entries "a" and "b" give "a b"
    // with no leading space.
    std::string Joined() const {
        std::string all;
        for (const auto& line : log) {
            all += (all.empty() ? "" : " ") + line;
        }
        return all;
    }
};

TEST_F(FutureGroupTest, EmptyGroupsAreDoneWhenRunReturns) {
    std::vector<IFuturePtr> groups{std::make_shared<CompositeFuture>(), std::make_shared<SequenceFuture>()};
    for (auto& group : groups) {
        // Both groups write the same two words, so the first group's entries have to go before the
        // second one runs.
        log.clear();
        group->AddListener(State::Done, Say("done"))->AddListenerOnRun(Say("run"))->Run();
        EXPECT_EQ(Joined(), "run done");
        EXPECT_TRUE(group->isDone());
        // An empty group ends with isRun false, unlike a probe, which still reports isRun after it
        // has run and completed.
        EXPECT_FALSE(group->isRun());
    }
}

TEST_F(FutureGroupTest, AParallelGroupIsDoneWhenItsLastChildFinishesHoweverItEnded) {
    auto a = Probe("a"), b = Probe("b"), c = Probe("c");
    // The null entry is skipped: three children start, and after two of them finish the count
    // below is 1.
    auto group = std::make_shared<CompositeFuture>(std::vector<IFuturePtr>{a, nullptr, b, c});
    group->Run();
    EXPECT_EQ(Joined(), "a.OnRun b.OnRun c.OnRun");
    // One child is cancelled and one completed. Both leave the group in the same way, and the
    // group still waits for the third.
    b->Cancel();
    c->Complete(false);
    EXPECT_FALSE(group->isDone());
    EXPECT_EQ(group->futuresCount(), 1);
    a->Complete(false);
    EXPECT_TRUE(group->isDone());
    // The group ended through its children and not through Complete(true), so it doesn't count as
    // finished from outside.
    EXPECT_FALSE(group->isExternal());
}

TEST_F(FutureGroupTest, ASequenceGoesOnAfterACancelledChild) {
    auto a = Probe("a", true), b = Probe("b"), c = Probe("c");
    auto sequence = std::make_shared<SequenceFuture>(std::initializer_list<IFuturePtr>{a, b, c});
    sequence->Run();
    b->Cancel();
    // Child a finishes inside its own Run, so b starts within the same sequence->Run call.
    // Cancelling b also logs OnComplete, because that hook serves both endings, and then c starts.
    EXPECT_EQ(Joined(), "a.OnRun a.OnComplete b.OnRun b.OnComplete c.OnRun");
    c->Complete(false);
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(FutureGroupTest, AdditionsAreRefusedWhileRunningOrForFinishedChildren) {
    auto group = std::make_shared<CompositeFuture>();
    auto finished = Probe("finished");
    finished->Complete(false);
    // A child that has already finished is turned away without an error, and the count stays 0.
    group->AddFuture(finished);
    EXPECT_EQ(group->futuresCount(), 0);
    group->AddFuture(Probe("a"));
    group->Run();
    // The group is running with one unfinished child, so this addition is dropped and the count
    // stays 1.
    group->AddFuture(Probe("late"));
    EXPECT_EQ(group->futuresCount(), 1);
}

TEST_F(FutureGroupTest, CompletingASequenceCompletesItsChildrenWithoutRunningTheWaitingOnes) {
    auto a = Probe("a"), b = Probe("b"), c = Probe("c");
    auto sequence = std::make_shared<SequenceFuture>(std::initializer_list<IFuturePtr>{a, b, c});
    sequence->Run();
    // The external flag is handed down to the children. The waiting b and c go straight to
    // OnComplete, with no OnRun before it in the log.
    sequence->Complete(true);
    EXPECT_EQ(Joined(), "a.OnRun a.OnComplete b.OnComplete c.OnComplete");
    for (auto& child : {a, b, c}) {
        EXPECT_TRUE(child->isDone() && child->isExternal());
    }
    // The counters only go up, so a sum of zero means that neither child ran.
    EXPECT_EQ(b->runs + c->runs, 0);
    EXPECT_EQ(sequence->futuresCount(), 0);
}

TEST_F(FutureGroupTest, FinishingAGroupWithAPromiseChildRaises) {
    auto promise = Probe("p");
    promise->MakePromise();
    auto group = std::make_shared<CompositeFuture>(std::initializer_list<IFuturePtr>{promise});
    group->Run();
    // A promise ignores Cancel, so the group can't bring this child to an end and raises instead
    // of finishing quietly around it.
    EXPECT_THROW_MESSAGE(group->Cancel(), engine::Exception, "future.isPromise == true");
}

TEST_F(FutureGroupTest, RunAfterAFinishIsIgnored) {
    auto group = std::make_shared<SequenceFuture>(std::initializer_list<IFuturePtr>{Probe("a")});
    group->Run();
    group->Cancel();
    // The expected log has no "run again", so neither this late registration nor the second Run
    // calls the listener.
    group->AddListenerOnRun(Say("run again"));
    group->Run();
    EXPECT_TRUE(group->isCancelled());
    EXPECT_FALSE(group->isDone());
    EXPECT_EQ(Joined(), "a.OnRun a.OnComplete");
}

TEST_F(FutureGroupTest, ALongChainOfInstantChildrenDoesNotDeepenTheStack) {
    std::vector<IFuturePtr> children;
    // Each child finishes inside its Run. If a finish started the next child through a nested
    // call, the depth would grow with the chain and 200000 links would exhaust the stack, so the
    // sequence has to advance in a loop.
    for (int i = 0; i < 200000; ++i) {
        children.push_back(std::make_shared<DummyBreakFuture>());
    }
    auto sequence = std::make_shared<SequenceFuture>(children);
    sequence->Run();
    EXPECT_TRUE(sequence->isDone());
    EXPECT_TRUE(children.back()->isDone());
}

TEST_F(FutureGroupTest, ASemaphoreLimitsHowManyRunAtOnce) {
    struct Case {
        int limit;
        int count;
        int startedAtRun;
    };
    // With limit 2 and five futures, two start at Run. With limit 10 and four futures the limit
    // doesn't bind, and all four start.
    for (const Case c : {Case{2, 5, 2}, Case{10, 4, 4}}) {
        std::vector<std::shared_ptr<ProbeFuture>> futures;
        std::vector<IFuturePtr> all;
        for (int i = 0; i < c.count; ++i) {
            futures.push_back(Probe("f" + std::to_string(i)));
            all.push_back(futures.back());
        }
        auto semaphore = std::make_shared<SemaphoreFuture>(c.limit, all);
        semaphore->Run();
        // A probe keeps isRun after completing, so this counts the futures started so far and not
        // those running at the moment.
        auto started = [&] {
            int n = 0;
            for (auto& f : futures) {
                n += f->isRun() ? 1 : 0;
            }
            return n;
        };
        EXPECT_EQ(started(), c.startedAtRun);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_FALSE(semaphore->isDone());
            futures[static_cast<std::size_t>(i)]->Complete(false);
            // Each finish frees one place. For limit 2 and count 5, the first finish gives max(2,
            // 0 + 1 + 2) = 3 started, the third gives 5, and the fourth would give 6 but is capped
            // at 5.
            EXPECT_EQ(started(), std::min(c.count, std::max(c.startedAtRun, i + 1 + c.limit)));
        }
        EXPECT_TRUE(semaphore->isDone());
    }
}

TEST_F(FutureGroupTest, ASemaphoreCancelsWhatItStartedAndAnEmptyOneIsDoneAtOnce) {
    auto a = Probe("a"), b = Probe("b"), c = Probe("c");
    auto semaphore = std::make_shared<SemaphoreFuture>(2, std::initializer_list<IFuturePtr>{a, b, c});
    semaphore->Run();
    semaphore->Cancel();
    EXPECT_TRUE(a->isCancelled() && b->isCancelled());
    // Cancelling the semaphore leaves the waiting c untouched, whereas completing a sequence also
    // finishes the children still waiting.
    EXPECT_FALSE(c->isRun() || c->isCancelled());

    auto empty = std::make_shared<SemaphoreFuture>(2, std::vector<IFuturePtr>{});
    empty->Run();
    EXPECT_TRUE(empty->isDone());
}

TEST_F(FutureGroupTest, AQueueRunsItsFuturesOneAtATime) {
    FutureQueue queue;
    // Logs "?" if the finished future were still the current one when the event is raised. The
    // expected log has "complete" instead, so the head is taken off the queue before the event.
    queue.onFutureComplete +=
        [&](IFuture* f) { log.push_back(f == queue.current().get() ? "?" : "complete"); };
    queue.onAllFutureComplete += [&] { log.push_back("all"); };
    auto a = Probe("a"), b = Probe("b");
    queue.AddFuture(a);
    queue.AddFuture(b);
    // Adding to an idle queue starts the future at once, while b waits behind it.
    EXPECT_EQ(Joined(), "a.OnRun");
    a->Complete(false);
    EXPECT_EQ(queue.current(), b);
    b->Complete(false);
    // For a, "complete" comes before b starts. For the last future the order differs: "all" is
    // raised before its own "complete".
    EXPECT_EQ(Joined(), "a.OnRun a.OnComplete complete b.OnRun b.OnComplete all complete");
    EXPECT_EQ(queue.futuresCount(), 0);
    EXPECT_THROW_MESSAGE(queue.AddFuture(a), engine::Exception, "future already run or completed");
}

TEST_F(FutureGroupTest, CancellingAWaitingFutureLeavesTheRunningHeadInPlace) {
    FutureQueue queue;
    auto a = Probe("a"), b = Probe("b"), c = Probe("c");
    queue.AddFuture(a);
    queue.AddFuture(b);
    queue.AddFuture(c);
    // Taking an entry out of the middle must not advance the queue: a stays current and c isn't
    // started.
    b->Cancel();
    EXPECT_EQ(queue.current(), a);
    EXPECT_EQ(queue.futuresCount(), 2);
    EXPECT_FALSE(c->isRun());
    // Cancelling the head does advance the queue, and c is next because b has already left.
    queue.CancelCurrent();
    EXPECT_TRUE(a->isCancelled());
    EXPECT_TRUE(c->isRun());
    queue.Cancel();
    EXPECT_TRUE(c->isCancelled());
    EXPECT_EQ(queue.futuresCount(), 0);
}

TEST_F(FutureGroupTest, AScenarioPlaysItsStagesInOrder) {
    FutureScenario scenario;
    std::vector<bool> ends;
    scenario.onComplete += [&](bool cancelled) { ends.push_back(cancelled); };
    auto a = Probe("a"), b = Probe("b"), c = Probe("c");
    scenario.Next();  // the current stage is empty: no new stage
    EXPECT_EQ(scenario.stagesCount(), 1);
    scenario.AddFuture(a);
    scenario.AddFuture(b);
    scenario.Next();
    scenario.AddFuture(c);
    // The task belongs to the stage being filled, so it runs with c, after c.OnRun, and not at the
    // time of this call.
    scenario.ExecuteTask([&] { log.push_back("task"); });
    scenario.Run();
    EXPECT_TRUE(scenario.isRun());
    a->Complete(false);
    // A cancelled future counts as ended, so the first stage is over here and c starts.
    b->Cancel();
    c->Complete(false);
    EXPECT_EQ(Joined(), "a.OnRun b.OnRun a.OnComplete b.OnComplete c.OnRun task c.OnComplete");
    // The flag tells whether the scenario itself was cancelled. Cancelling b inside a stage leaves
    // it false, and the event comes once.
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_TRUE(scenario.isEmpty());
    EXPECT_FALSE(scenario.isRun());
}

TEST_F(FutureGroupTest, CancellingAScenarioThatNeverRanCancelsItsStagedFutures) {
    FutureScenario scenario;
    std::vector<bool> ends;
    scenario.onComplete += [&](bool cancelled) { ends.push_back(cancelled); };
    auto a = Probe("a"), b = Probe("b");
    scenario.AddFuture(a);
    scenario.Next();
    scenario.AddFuture(b);
    scenario.Cancel();
    // The second Cancel finds nothing left to end, so ends keeps its single true entry.
    scenario.Cancel();
    EXPECT_TRUE(a->isCancelled() && b->isCancelled());
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_TRUE(scenario.isEmpty());
}

}  // namespace
}  // namespace TobbleTests
