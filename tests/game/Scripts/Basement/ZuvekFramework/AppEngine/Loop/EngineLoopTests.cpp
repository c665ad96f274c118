/*
 * Checks the engine loops: which members a pass calls, in what order, and what happens when
 * membership changes in the middle of it. A pass first runs the actions queued through Sync, then
 * sweeps the members in join order, then calls those that joined during the sweep and asked to be
 * called at once. Joins and leaves are held as pending changes, so a behaviour may join, leave,
 * pause, drop or be destroyed from inside an action. Further tests cover the drop, reuse, play and
 * initialize switches of behaviours and the hooks they trigger, and adding Sync actions from other
 * threads.
 */
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoop.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/ControlLoopTransit.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/LoopTransit.h"
#include "tests/game/Scripts/Basement/LoopTestFixture.h"

namespace TobbleTests {
namespace {

using namespace Basement::ZuvekFramework::AppEngine;

class EngineLoopTest : public LoopTest {};

// The ids run from 0 without gaps, which makes 5 the first invalid id; the bad-id test relies on
// that.
TEST_F(EngineLoopTest, InitNumbersTheFiveLoops) {
    EXPECT_EQ(EngineLoopManager::LoopsCount(), 5);
    EXPECT_EQ((std::vector<int>{Loops::TIMER, Loops::FIXED_UPDATE, Loops::UPDATE, Loops::LATE_UPDATE,
                                Loops::LEGACY_GUI}),
              (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(EngineLoopTest, MembersRunInJoinOrderAndARejoinMovesToTheEnd) {
    LoopTransit a, b, c;
    a.LoopOn(Loops::UPDATE, Say("A"), false);
    b.LoopOn(Loops::UPDATE, Say("B"), false);
    c.LoopOn(Loops::UPDATE, Say("C"), false);
    b.LoopOn(Loops::UPDATE, Say("B2"), false);  // a filled slot keeps its first action
    Update();
    EXPECT_EQ(Joined(), "A B C");

    log.clear();
    b.LoopOff(Loops::UPDATE);
    // Leaving and joining again before a pass counts as a new join, so B goes behind C. The count
    // of 3 shows that its old entry did not stay behind as a duplicate.
    b.LoopOn(Loops::UPDATE, Say("B"), false);
    Update();
    EXPECT_EQ(Joined(), "A C B");
    EXPECT_EQ(EngineLoopManager::GetEngineLoop(Loops::UPDATE).itemsCount(), 3);
}

TEST_F(EngineLoopTest, JoinThenLeaveBeforeTheNextStepLeavesNoTrace) {
    LoopTransit a;
    a.LoopOn(Loops::UPDATE, Say("A"), false);
    a.LoopOff(Loops::UPDATE);
    // Refresh applies pending changes without calling any member, so the count can be read before
    // a pass has run.
    EngineLoopManager::Refresh();
    EXPECT_EQ(EngineLoopManager::GetEngineLoop(Loops::UPDATE).itemsCount(), 0);
    Update();
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineLoopTest, CallNowJoinsRunInTheSamePassAfterTheSweep) {
    LoopTransit a, b, now, nested, later, overwritten;
    a.LoopOn(
        Loops::UPDATE,
        [&] {
            log.push_back("A");
            now.LoopOn(
                Loops::UPDATE,
                [&] {
                    log.push_back("now");
                    nested.LoopOn(Loops::UPDATE, Say("nested"), true);
                },
                true);
            later.LoopOn(Loops::UPDATE, Say("later"), false);
            // One flag per behaviour: its later join with callNow false wins for the pending UPDATE join.
            overwritten.LoopOn(Loops::UPDATE, Say("overwritten"), true);
            overwritten.LoopOn(
                Loops::LATE_UPDATE, [] {}, false);
        },
        false);
    b.LoopOn(Loops::UPDATE, Say("B"), false);
    // The sweep calls A and B. Then now runs, and the join it makes from its own action is served
    // in the same pass too, while later and overwritten wait for the next one.
    Update();
    EXPECT_EQ(Joined(), "A B now nested");

    log.clear();
    a.LoopOff(Loops::UPDATE);
    Update();
    // Nested comes last although it has already run once: it joined from inside now's action,
    // after later and overwritten were already waiting.
    EXPECT_EQ(Joined(), "B now later overwritten nested");
}

TEST_F(EngineLoopTest, MembersDroppedPausedOrDestroyedDuringASweepAreSkipped) {
    LoopTransit first, dropped;
    ControlLoopTransit paused;
    auto destroyed = std::make_unique<LoopTransit>();
    LoopTransit last;
    // A control transit starts paused; without Play it would be skipped anyway and the Pause below
    // would prove nothing.
    paused.Play();
    // This member joins first, so its action changes the others before the sweep reaches them.
    first.LoopOn(
        Loops::UPDATE,
        [&] {
            log.push_back("first");
            dropped.Drop();
            paused.Pause();
            // The object is freed while the running sweep still has it ahead, so the loop must
            // forget it on destruction rather than call through its pointer.
            destroyed.reset();
        },
        false);
    dropped.LoopOn(Loops::UPDATE, Say("dropped"), false);
    paused.LoopOn(Loops::UPDATE, Say("paused"), false);
    destroyed->LoopOn(Loops::UPDATE, Say("destroyed"), false);
    last.LoopOn(Loops::UPDATE, Say("last"), false);
    Update();
    Update();
    EXPECT_EQ(Joined(), "first last first last");
    // The three are first, paused and last: pausing keeps a member's place, while dropping and
    // destroying give it up.
    EXPECT_EQ(EngineLoopManager::GetEngineLoop(Loops::UPDATE).itemsCount(), 3);
}

TEST_F(EngineLoopTest, AMemberDestroyedWithPendingChangesLeavesEveryList) {
    auto joining = std::make_unique<LoopTransit>();
    auto leaving = std::make_unique<LoopTransit>();
    leaving->LoopOn(Loops::UPDATE, Say("leaving"), false);
    Update();
    leaving->LoopOff(Loops::UPDATE);
    joining->LoopOn(Loops::UPDATE, Say("joining"), false);
    // At this point one object is only waiting to join, and the other is still a member waiting to
    // leave. Both are destroyed before the loop applies either change, so no list may keep a
    // pointer to them.
    joining.reset();
    leaving.reset();
    Update();
    EXPECT_EQ(Joined(), "leaving");
    EXPECT_EQ(EngineLoopManager::GetEngineLoop(Loops::UPDATE).itemsCount(), 0);
}

TEST_F(EngineLoopTest, AThrowingActionEndsThePassAndPendingChangesWaitForTheNext) {
    LoopTransit thrower, after, joiner;
    bool fail = true;
    thrower.LoopOn(
        Loops::UPDATE,
        [&] {
            if (fail) {
                fail = false;
                // The join asks to be called in this pass, but the throw ends the pass before that
                // stage. It is kept and served on the next Update, behind the member that was
                // already there.
                joiner.LoopOn(Loops::UPDATE, Say("joiner"), true);
                throw std::runtime_error("boom");
            }
        },
        false);
    after.LoopOn(Loops::UPDATE, Say("after"), false);
    // The exception passes through the loop to the caller, and members later in the order are not
    // called.
    EXPECT_THROW(Update(), std::runtime_error);
    EXPECT_TRUE(log.empty());
    Update();
    EXPECT_EQ(Joined(), "after joiner");
}

TEST_F(EngineLoopTest, TimerAndLegacyGuiMembersAreNeverCalled) {
    LoopTransit timer, gui;
    timer.LoopOn(Loops::TIMER, Say("timer"), false);
    gui.LoopOn(Loops::LEGACY_GUI, Say("gui"), false);
    // Joining these two loops is accepted, but frames do not call their members' actions.
    Frames(3, 0.02f);
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineLoopTest, BadLoopIdsAndDroppedBehavioursRaise) {
    LoopTransit transit;
    // Joining and leaving report a bad id as an index error, while Execute reports it as an
    // argument error. The ids used lie just outside the range 0 to 4.
    EXPECT_THROW(transit.LoopOn(
                     5, [] {}, false),
                 engine::IndexOutOfRangeException);
    EXPECT_THROW(transit.LoopOff(-1), engine::IndexOutOfRangeException);
    EXPECT_THROW(EngineLoopManager::Execute(5), engine::ArgumentOutOfRangeException);
    transit.Drop();
    // A try block is used instead of EXPECT_THROW because the message is checked as well as the
    // type.
    try {
        transit.LoopOn(
            Loops::UPDATE, [] {}, false);
        FAIL() << "LoopOn on a dropped behaviour must raise";
    } catch (const engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Dropped");
    }
}

// A behaviour still on a loop when the loops are forgotten (the game reset before its objects end)
// leaves quietly when dropped.
TEST_F(EngineLoopTest, DroppingAfterTheLoopsWereForgottenLeavesQuietly) {
    LoopTransit transit;
    transit.LoopOn(
        Loops::LATE_UPDATE, [] {}, false);
    EngineLoopManager::Reset();
    EXPECT_NO_THROW(transit.Drop());
    EXPECT_TRUE(transit.dropped());
}

TEST_F(EngineLoopTest, DropRaisesOnDropOnceAndReuseRevivesOutOfEveryLoop) {
    LoopTransit transit;
    int drops = 0;
    transit.onDrop() += [&](IDroppableItem* item) {
        EXPECT_EQ(item, &transit);
        // The flag is already set when handlers run, so a handler sees the item as dropped.
        EXPECT_TRUE(item->dropped());
        ++drops;
    };
    transit.LoopOn(Loops::UPDATE, Say("A"), false);
    // Reuse refuses a behaviour that is still live and leaves its loop membership alone.
    EXPECT_FALSE(transit.Reuse());
    transit.Drop();
    // A second drop does nothing, so handlers run once.
    transit.Drop();
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(transit.Reuse());
    EXPECT_TRUE(transit.callActions());
    // Reuse brings the behaviour back without its former loops; the old action stays silent until
    // LoopOn is called again.
    Update();
    EXPECT_TRUE(log.empty());
    transit.LoopOn(Loops::UPDATE, Say("A"), false);
    Update();
    EXPECT_EQ(Joined(), "A");
}

TEST_F(EngineLoopTest, AThrowingDropHandlerDoesNotStopTheOthers) {
    engine::ScopedLogCapture capture;
    LoopTransit owner;
    owner.onDrop() += [](IDroppableItem*) { throw std::runtime_error("bad handler"); };
    owner.onDrop() += [&](IDroppableItem*) { log.push_back("second"); };
    // The first handler's exception is caught and logged, so the second still runs and Drop
    // returns normally. The handler list is empty afterwards.
    owner.Drop();
    EXPECT_EQ(Joined(), "second");
    EXPECT_EQ(owner.onDrop().Count(), 0u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "bad handler"));
}

// Records every hook of a control loop behaviour.
class HookProbe final : public ControlLoopBehaviour {
public:
    explicit HookProbe(std::vector<std::string>& log) : _log(log) {}

protected:
    void OnUninitialize() override { _log.push_back("OnUninitialize"); }
    void OnInitialize() override { _log.push_back("OnInitialize"); }
    void OnPause() override { _log.push_back("OnPause"); }
    void OnPlay() override { _log.push_back("OnPlay"); }

private:
    // Held by reference, so the log has to outlive the probe.
    std::vector<std::string>& _log;
};

TEST_F(EngineLoopTest, ControlBehaviourSwitchesAndTheirHooks) {
    HookProbe probe(log);
    EXPECT_FALSE(probe.callActions());
    probe.LoopOn(Loops::UPDATE, Say("step"), false);
    Update();  // paused from the start
    probe.Play();
    // Repeating a switch that is already on triggers no hook; the same holds for the second
    // Initialize.
    probe.Play();
    Update();
    probe.Initialize();
    probe.Initialize();
    probe.onDrop() += [&](IDroppableItem*) { log.push_back("onDrop"); };
    // Drop unwinds the state in a fixed order: pause, then uninitialize, then the drop handlers.
    probe.Drop();
    EXPECT_EQ(Joined(), "OnPlay step OnInitialize OnPause OnUninitialize onDrop");

    log.clear();
    EXPECT_TRUE(probe.Reuse());
    EXPECT_FALSE(probe.callActions());
    EXPECT_FALSE(probe.initialized());
    // After Reuse the probe is paused and uninitialized, so switching either off again changes
    // nothing and calls no hook.
    probe.Pause();
    probe.Uninitialize();
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineLoopTest, ADroppedControlTransitCallsNoneOfItsActions) {
    ControlLoopTransit transit;
    transit.onPlay = Say("onPlay");
    transit.onPause = Say("onPause");
    transit.onInitialize = Say("onInitialize");
    transit.onUninitialize = Say("onUninitialize");
    transit.Initialize();
    transit.Play();
    // Clears what Initialize and Play logged, so that anything found later must come from Drop.
    log.clear();
    // Drop still resets the state but leaves out the assigned actions, unlike the overridden hooks
    // of a behaviour, which do run on drop.
    transit.Drop();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(transit.initialized());
}

TEST_F(EngineLoopTest, SyncActionsRunAtTheStartOfTheirLoopsNextPass) {
    LoopTransit member;
    member.LoopOn(Loops::UPDATE, Say("member"), false);
    std::thread worker([&] {
        Sync::Add(Say("sync"), Loops::UPDATE);
        Sync::Add(Say("timer"), Loops::TIMER);
        Sync::Add(Say("gui"), Loops::LEGACY_GUI);
    });
    // The join makes sure that all three actions are queued before the first frame.
    worker.join();
    Frames(2, 0.02f);
    // The sync action runs once, ahead of the member, and is then gone; those queued for TIMER and
    // LEGACY_GUI do not run.
    EXPECT_EQ(Joined(), "sync member member");
    EXPECT_THROW(Sync::Add([] {}, 64), engine::IndexOutOfRangeException);
}

TEST_F(EngineLoopTest, ASyncActionThatThrowsDoesNotLoseTheRestOfItsBatch) {
    engine::ScopedLogCapture capture;
    Sync::Add(Say("first"), Loops::UPDATE);
    // Unlike a throwing member, a throwing sync action is logged and does not end the pass.
    Sync::Add([] { throw std::runtime_error("sync failure"); }, Loops::UPDATE);
    Sync::Add(Say("third"), Loops::UPDATE);
    Update();
    EXPECT_EQ(Joined(), "first third");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "sync failure"));
}

TEST_F(EngineLoopTest, SyncAddFromManyThreadsLosesNothing) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    std::atomic<int> ran{0};
    std::atomic<bool> wrongThread{false};
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                // The action refers to the test's locals, so the queue has to be emptied before
                // the test returns.
                Sync::Add(
                    [&] {
                        if (std::this_thread::get_id() != mainThread) {
                            wrongThread = true;
                        }
                        // Relaxed order is enough, since the counter publishes no other data.
                        ran.fetch_add(1, std::memory_order_relaxed);
                    },
                    Loops::UPDATE);
            }
            finished.fetch_add(1);
        });
    }
    // Passes keep running while the workers add, so adding and draining overlap. Waiting on the
    // counter instead of joining first is what keeps the main thread free for this.
    while (finished.load() < kThreads) {
        Update();
    }
    for (auto& worker : workers) {
        worker.join();
    }
    // Actions added after the last pass had drained the queue are still waiting; this pass runs
    // them and brings the total to 8 * 2000 = 16000.
    Update();
    EXPECT_EQ(ran.load(), kThreads * kPerThread);
    EXPECT_FALSE(wrongThread.load());
}

}  // namespace
}  // namespace TobbleTests
