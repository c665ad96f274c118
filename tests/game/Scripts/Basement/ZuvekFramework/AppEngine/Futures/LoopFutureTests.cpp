/*
 * Drives futures that depend on engine loops, timers, signals and threads through simulated
 * frames, and checks the exact pass on which they finish. A future is built unstarted, enters its
 * timer, loop or signal on Run, and afterwards advances through the fixture's frame helpers or a
 * signal raise. The tests also follow how cancelling, dropping and completing travel between a
 * future and what it wraps, and whether timers and loop slots are released. Order matters
 * throughout: an event before Run does not count, and leaving a loop takes effect on a later pass.
 */
#include <memory>
#include <thread>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/DelayFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFramesFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitSignalFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoop.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/LoopTransit.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureTask.h"
#include "tests/game/Scripts/Basement/LoopTestFixture.h"
#include "tests/game/Scripts/Basement/ZuvekFramework/Futures/FutureTestTypes.h"

namespace TobbleTests {
namespace {

using namespace Basement::ZuvekFramework::AppEngine;
using Basement::ZuvekFramework::Futures::FutureTask;
using Basement::ZuvekFramework::Futures::IFuture;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using Basement::ZuvekFramework::Futures::Util::FutureScenario;

class LoopFutureTest : public LoopTest {
protected:
    // Timer passes (frames) until the future finishes, or -1.
    int FramesUntilFinished(const IFuturePtr& future, float deltaTime, int limit = 100) {
        // The frame runs before the check, so a future already finished on entry still reports 1,
        // not 0.
        for (int frame = 1; frame <= limit; ++frame) {
            Frame(deltaTime);
            if (future->isDone() || future->isCancelled()) {
                return frame;
            }
        }
        return -1;
    }
};

TEST_F(LoopFutureTest, AWaitFinishesOnTheTimerPassItsTimeIsReached) {
    auto wait = FutureUtils::Wait(0.5f);
    EXPECT_FALSE(wait->isRun());
    wait->Run();
    // Steps of 0.125 add up exactly in binary, so 0.5 is reached on pass 4 without rounding.
    EXPECT_EQ(FramesUntilFinished(wait, 0.125f), 4);
    EXPECT_EQ(Timer::ProcessedCount(Loops::TIMER), 0);

    // A zero wait finishes inside Run, with no frame needed.
    auto instant = FutureUtils::Wait(0.0f)->Run();
    EXPECT_TRUE(instant->isDone());
}

TEST_F(LoopFutureTest, CancellingAWaitDropsItsTimerAndPauseKeepsItsTime) {
    auto cancelled = std::make_shared<WaitFuture>(0.5f);
    cancelled->Run();
    // The handle is taken before Cancel because the future lets go of its timer there; this copy
    // is what allows the dropped check.
    auto timer = cancelled->waitTimer();
    Frame(0.125f);
    cancelled->Cancel();
    EXPECT_TRUE(timer->dropped());
    EXPECT_EQ(cancelled->waitTimer(), nullptr);

    auto paused = std::make_shared<WaitFuture>(0.5f);
    paused->Run();
    Frames(2, 0.125f);
    paused->Pause();
    // These ten frames add up to 1.25 s, more than the whole wait. Only the 0.25 s gathered before
    // the pause counts, so 0.25 s, or two frames, remain after Play.
    Frames(10, 0.125f);
    paused->Play();
    EXPECT_EQ(FramesUntilFinished(paused, 0.125f), 2);
}

TEST_F(LoopFutureTest, ADelayRunsItsFutureLaterAndOwnsIt) {
    auto inner = std::make_shared<ProbeFuture>();
    auto delay = FutureUtils::Delay(1.0f, inner)->Run();
    // Three frames give 0.75 s, short of the 1 s delay; the fourth starts the inner future. The
    // delay itself is done only when that inner future completes.
    Frames(3, 0.25f);
    EXPECT_FALSE(inner->isRun());
    Frame(0.25f);
    EXPECT_TRUE(inner->isRun());
    inner->Complete(false);
    EXPECT_TRUE(delay->isDone());

    auto waiting = std::make_shared<ProbeFuture>();
    auto cancelled = FutureUtils::Delay(1.0f, waiting)->Run();
    Frame(0.5f);
    // Cancelling at 0.5 s of 1 s also cancels the inner future, although it was never run.
    cancelled->Cancel();
    EXPECT_TRUE(waiting->isCancelled());
    EXPECT_FALSE(waiting->isRun());

    // The delayed future's own cancellation does not end the delay.
    auto own = std::make_shared<ProbeFuture>();
    auto left = FutureUtils::Delay(0.25f, own)->Run();
    Frame(0.25f);
    own->Cancel();
    EXPECT_TRUE(left->isRun() && !left->isDone() && !left->isCancelled());
}

TEST_F(LoopFutureTest, WaitFramesCountsPassesOfItsLoopAndThenLeavesIt) {
    auto& update = EngineLoopManager::GetEngineLoop(Loops::UPDATE);
    auto one = std::make_shared<Futures::WaitFramesFuture>(1);
    auto zero = std::make_shared<Futures::WaitFramesFuture>(0);
    one->Run();
    zero->Run();
    // A count of n takes n + 1 passes: zero finishes on the first Update, one on the second.
    Update();
    EXPECT_TRUE(zero->isDone());
    EXPECT_FALSE(one->isDone());
    Update();
    EXPECT_TRUE(one->isDone());
    EXPECT_TRUE(one->dropped());
    // The future left during the previous pass, and one more pass lets the loop settle its list
    // before the count is read.
    Update();
    EXPECT_EQ(update.itemsCount(), 0);
}

// A generator that yielded the wait is its only owner, and lets it go as it moves on while the
// wait completes; the wait's own step must not touch it afterwards (caught under the sanitizers).
TEST_F(LoopFutureTest, WaitFramesOwnedOnlyByItsGeneratorSurvivesItsOwnCompletion) {
    auto future =
        FutureUtils::Coroutine([this]() -> Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator {
            co_yield std::make_shared<Futures::WaitFramesFuture>(1)->Run();
            log.push_back("after the wait");
        });
    future->Run();
    // A one-frame wait needs two passes, and the script resumes inside the second.
    Update();
    Update();
    EXPECT_TRUE(future->isDone());
    EXPECT_EQ(Joined(), "after the wait");
}

TEST_F(LoopFutureTest, ASyncLoopFutureFinishesAtTheStartOfItsLoopsNextPass) {
    LoopTransit member;
    auto sync = FutureUtils::SyncLoop(Loops::UPDATE);
    member.LoopOn(
        Loops::UPDATE, [&] { log.push_back(sync->isDone() ? "member after" : "member before"); }, false);
    sync->AddListener(Basement::ZuvekFramework::Futures::FutureCompletionState::Done, [&](IFuture*) {
        log.push_back(std::this_thread::get_id() == mainThread ? "done on main" : "done elsewhere");
    });
    // Joining the worker before Update guarantees that the request is queued, and the listener
    // must still run on the main thread.
    std::thread worker([&] { sync->Run(); });
    worker.join();
    Update();
    // The future finishes before the loop's members are called, so the member already sees it done
    // in the same pass.
    EXPECT_EQ(Joined(), "done on main member after");

    // Frames advance timers, but queued sync work for the TIMER loop is not run by them, so this
    // future stays unfinished.
    auto never = FutureUtils::SyncLoop(Loops::TIMER)->Run();
    Frames(3, 0.1f);
    EXPECT_FALSE(never->isDone());
}

TEST_F(LoopFutureTest, ASignalFutureFinishesOnTheFirstRaiseAfterItRuns) {
    const auto category = GEvent::GetUniqueCategory();
    auto signal = std::make_shared<WaitSignalFuture>(category);
    // A raise before Run is not remembered; the future starts listening only in Run.
    GEvent::Call(category);
    EXPECT_FALSE(signal->isDone());
    signal->Run();
    GEvent::Call(category, 7);
    EXPECT_TRUE(signal->isDone());
    // Finishing also removes the future's subscription, which leaves the category without an
    // entry.
    EXPECT_FALSE(GEvent::HasCategory(category));
}

TEST_F(LoopFutureTest, AScenarioFutureEndsTheWayItsScenarioEnds) {
    // With no steps to wait for, the scenario future is done as soon as Run returns.
    auto empty = FutureUtils::FutureScenario(std::make_shared<FutureScenario>())->Run();
    EXPECT_TRUE(empty->isDone());

    auto scenario = std::make_shared<FutureScenario>();
    auto step = std::make_shared<ProbeFuture>();
    scenario->AddFuture(step);
    auto future = FutureUtils::FutureScenario(scenario)->Run();
    // Cancelling the scenario reaches both ways: to the future wrapping it and to the step inside
    // it.
    scenario->Cancel();
    EXPECT_TRUE(future->isCancelled());
    EXPECT_TRUE(step->isCancelled());
}

TEST_F(LoopFutureTest, AnUpdateLoopFutureIsCalledEachPassUntilItCompletes) {
    int calls = 0;
    // The callback receives the future as a parameter, so it can finish it without capturing the
    // pointer that owns it.
    auto future = FutureUtils::UpdateLoop([&](UpdateLoopFuture* self) {
        if (++calls == 3) {
            self->Complete(false);
        }
    });
    future->Run();
    // Six frames against three calls show that completing the future also stops its updates.
    Frames(6, 0.02f);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(future->isDone());
}

TEST_F(LoopFutureTest, ADroppedButUnfinishedBehaviourRevivesOnlyItsLoopSide) {
    auto future = std::make_shared<Futures::WaitFramesFuture>(5);
    future->Run();
    future->Drop();
    EXPECT_TRUE(future->isRun() && !future->isDone());
    // Reuse returns false because the future part is still running, yet it clears the dropped
    // flag. Playing stays off, so the wait does not resume by itself.
    EXPECT_FALSE(future->Reuse());
    EXPECT_FALSE(future->dropped());
    EXPECT_FALSE(future->playing());

    future->Complete(false);  // the finish drops it again
    EXPECT_TRUE(future->dropped());
    // With the future finished, both the loop part and the future part can be reset, and Reuse
    // reports success.
    EXPECT_TRUE(future->Reuse());
    EXPECT_FALSE(future->isRun() || future->isDone());
}

TEST_F(LoopFutureTest, FutureUtilsRunMakesAnUnstartedTask) {
    // Despite its name, this call only builds the task; the action runs on the task's own Run.
    auto task = FutureUtils::Run([&] { log.push_back("ran"); });
    EXPECT_FALSE(task->isRun());
    task->Run();
    EXPECT_EQ(Joined(), "ran");
    EXPECT_NE(std::dynamic_pointer_cast<FutureTask<>>(task), nullptr);
}

}  // namespace
}  // namespace TobbleTests
