/*
 * Runs frames of chosen length and checks the order of their slots, the number of physics steps,
 * the values that Time gives and what an exception in a callback does to the rest. Hooks from
 * FrameHooks and Recorder components write to one shared journal, so slots and component callbacks
 * can be compared in a single list. The tests keep the tokens that FrameHooks::Add returns, as
 * resetting a token removes its hook. A frame lasts 0.02 s unless a test gives another length.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/FrameHooks.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::SceneFixture;
using Hooks = std::vector<std::string>;

// Listed in frame order, without FramePhase::Count. PhaseJournal hooks only what is named here, so
// a new phase needs an entry to show up in the journal.
constexpr FramePhase AllPhases[] = {
    FramePhase::FrameBegin,    FramePhase::Input,          FramePhase::FixedStep,  FramePhase::PhysicsStep,
    FramePhase::PhysicsEvents, FramePhase::AfterFixedStep, FramePhase::Start,      FramePhase::Update,
    FramePhase::AfterUpdate,   FramePhase::Animation,      FramePhase::LateUpdate, FramePhase::Destruction,
    FramePhase::EndOfFrame,    FramePhase::Render,
};

// Records every slot of the frame after its built-in work (order 1).
class PhaseJournal {
public:
    PhaseJournal() {
        for (FramePhase phase : AllPhases) {
            // The phase is captured by value, because the hook runs long after the loop variable
            // is gone.
            tokens.push_back(FrameHooks::Add(
                phase, 1, "journal", [phase] { Journal().Note(std::string(FramePhaseName(phase))); }));
        }
    }
    std::vector<FrameHookToken> tokens;
};

class FrameDriverTest : public SceneFixture {};

TEST_F(FrameDriverTest, RunsSlotsInFrameOrderWithOneSlotSetPerPhysicsStep) {
    PhaseJournal phases;
    auto* recorder = GameObject::Create("B")->AddComponent<Recorder>();
    recorder->frames = true;
    Journal().Clear();
    RunFrame(0.04);  // two physics steps
    EXPECT_EQ(FrameDriver::StepsThisFrame(), 2);
    // B.Start stands before the first physics step although the Start slot comes later: a
    // component has to start before its first FixedUpdate. The built-in work of a slot precedes
    // its journal entry, so B.Update comes before Update.
    EXPECT_EQ(Journal(),
              (Hooks{"FrameBegin",  "Input",         "B.Start",        "B.FixedUpdate", "FixedStep",
                     "PhysicsStep", "PhysicsEvents", "AfterFixedStep", "B.FixedUpdate", "FixedStep",
                     "PhysicsStep", "PhysicsEvents", "AfterFixedStep", "Start",         "B.Update",
                     "Update",      "AfterUpdate",   "Animation",      "B.LateUpdate",  "LateUpdate",
                     "Destruction", "EndOfFrame",    "Render"}));
    // Between frames the current phase reads Count, which is not a slot.
    EXPECT_EQ(FrameDriver::CurrentPhase(), FramePhase::Count);
}

TEST_F(FrameDriverTest, HookOrderWithinSlotAndChangesWhileRunning) {
    std::vector<int> calls;
    FrameHookToken late;
    FrameHookToken second = FrameHooks::Add(FramePhase::Animation, 5, "second", [&] { calls.push_back(2); });
    FrameHookToken first = FrameHooks::Add(FramePhase::Animation, -5, "first", [&] {
        calls.push_back(1);
        if (!late) {
            // A hook added to the slot that is running waits for the next frame, even though its
            // order of 0 would place it after the current -5.
            late = FrameHooks::Add(FramePhase::Animation, 0, "late", [&] { calls.push_back(3); });
        }
        second.Reset();  // removed while the slot runs: not called again
    });
    RunFrame();
    // In this frame the hook at -5 adds one hook and removes another, so only 1 is noted. The next
    // frame adds 1 and 3, and the removed hook's 2 never appears.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    RunFrame();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST_F(FrameDriverTest, TimeScaleZeroStopsGameTimeAndPhysics) {
    PhaseJournal phases;
    // Five frames of 0.02 s make 0.1 s of game time. The five at scale zero add nothing to it, but
    // bring unscaled and real time to 0.2 s.
    RunFrames(5);
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.1f);
    Time::SetTimeScale(0.0f);
    Journal().Clear();
    RunFrames(5);
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.2f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.2f, 1e-5);
    EXPECT_EQ(Journal().Count("FixedStep"), 0u);
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), ArgumentOutOfRangeException);
}

TEST_F(FrameDriverTest, StepsFollowScaledTimeAndTheDeltaCap) {
    struct Row {
        double delta;
        float scale;
        int steps;
        float scaledDelta;
    };
    // The steps are the whole parts of 0.02 s in delta times scale: 0.02 at scale 2 gives 0.04 and
    // two steps, at scale 0.5 it gives 0.01 and none. The frame of 5 s is capped at a third of a
    // second, which holds 16 steps with about 0.013 s left over.
    for (const Row& row : {Row{0.02, 1.0f, 1, 0.02f}, Row{0.01, 1.0f, 0, 0.01f}, Row{0.02, 2.0f, 2, 0.04f},
                           Row{0.02, 0.5f, 0, 0.01f}, Row{5.0, 1.0f, 16, 0.3333333f}}) {
        // A new scene for each row, since time left over from one would count towards the steps of
        // the next.
        ResetScene();
        Time::SetTimeScale(row.scale);
        RunFrame(row.delta);
        EXPECT_EQ(FrameDriver::StepsThisFrame(), row.steps) << row.delta << " x" << row.scale;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), row.scaledDelta) << row.delta << " x" << row.scale;
    }
    // Half steps carry over: 0.01 + 0.01 makes one.
    ResetScene();
    RunFrame(0.01);
    RunFrame(0.01);
    EXPECT_EQ(FrameDriver::StepsThisFrame(), 1);
}

// Keeps what Time says during a physics step, because the same calls give other values once the
// frame is over.
class InFixedStep : public ComponentT<InFixedStep> {
public:
    void FixedUpdate() override {
        delta = Time::DeltaTime();
        inStep = Time::InFixedTimeStep();
    }
    float delta = 0.0f;
    bool inStep = false;
};

TEST_F(FrameDriverTest, TimeInsideAStepIsTheFixedStep) {
    Time::SetFixedDeltaTime(0.01f);
    auto* probe = GameObject::Create("P")->AddComponent<InFixedStep>();
    // At a fixed step of 0.01 s this frame holds three steps, and the probe keeps the values of
    // the last.
    RunFrame(0.03);
    EXPECT_EQ(FrameDriver::StepsThisFrame(), 3);
    EXPECT_FLOAT_EQ(probe->delta, 0.01f);
    EXPECT_TRUE(probe->inStep);
    EXPECT_FALSE(Time::InFixedTimeStep());
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.03f);
}

TEST_F(FrameDriverTest, SmoothedDeltaFollowsRecentFrames) {
    RunFrames(30, 0.02);
    EXPECT_NEAR(Time::SmoothDeltaTime(), 0.02f, 1e-6);
    // The tolerance below is wider than the first one, 1e-4 against 1e-6, to leave room for what
    // remains of the shorter frames.
    RunFrames(30, 0.04);
    EXPECT_NEAR(Time::SmoothDeltaTime(), 0.04f, 1e-4);
}

// Overrides the engine cannot see from outside the class must still be dispatched.
class PrivateHooks : public ComponentT<PrivateHooks> {
public:
    // Each hook adds its own power of ten, so the sum shows which ran and how often: two frames
    // give 100 + 2 * 1011 = 2122.
    int calls = 0;

private:
    void Start() override { calls += 100; }
    void FixedUpdate() override { calls += 10; }
    void Update() override { calls += 1; }
    void LateUpdate() override { calls += 1000; }
};

TEST_F(FrameDriverTest, PrivateOverridesAreDispatched) {
    auto* hooks = GameObject::Create("P")->AddComponent<PrivateHooks>();
    RunFrames(2);
    EXPECT_EQ(hooks->calls, 100 + 2 * (10 + 1 + 1000));
}

class Thrower : public ComponentT<Thrower> {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class Counter : public ComponentT<Counter> {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

TEST_F(FrameDriverTest, ExceptionInOneCallbackDoesNotStopTheNext) {
    // Created before the counter so that its Update comes first; the other way round, the counter
    // would be reached whatever the exception did.
    GameObject::Create("Bad")->AddComponent<Thrower>();
    auto* counter = GameObject::Create("Good")->AddComponent<Counter>();
    int hookCalls = 0;
    FrameHookToken failing = FrameHooks::Add(FramePhase::AfterUpdate, 0, "FailingHook",
                                             [] { throw InvalidOperationException("hook failed"); });
    // Order 1 puts this behind the failing hook in the same slot, so it is called only if that
    // exception is caught in between.
    FrameHookToken after = FrameHooks::Add(FramePhase::AfterUpdate, 1, "NextHook", [&] { ++hookCalls; });
    // The second frame shows that a callback that threw does not stop later frames either.
    RunFrames(2);
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(hookCalls, 2);
    EXPECT_TRUE(log->Contains(LogLevel::Exception, "boom"));
    bool named = false;
    for (const LogEntry& entry : log->Entries()) {
        // Both pieces have to be in the context of one entry, as finding them in separate entries
        // would not tie the hook to the object.
        named = named || (entry.context.find("'Bad'") != std::string::npos &&
                          entry.context.find("Update") != std::string::npos);
    }
    EXPECT_TRUE(named) << "the log names the object and the hook";
    EXPECT_TRUE(log->Contains(LogLevel::Exception, "hook failed"));
}

}  // namespace
}  // namespace engine
