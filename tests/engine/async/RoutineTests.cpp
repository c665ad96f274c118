/*
 * Drives routines on scene hosts frame by frame and checks when they resume and what ends them. A
 * test hands a coroutine to Routines::Start together with a host component, steps time with
 * RunFrame, and reads counters or a trace that the coroutine writes through references. Start runs
 * the body up to its first wait, and later frames carry it on until it finishes, is stopped,
 * throws or loses its host. The later tests cover hosts that start routines from their own Awake
 * and hosts that are switched off and back on between two checks.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Routines.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Exceptions.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

class RoutineTests : public AsyncFixture {
protected:
    Host* MakeHost(const std::string& name = "host") { return Create(name)->AddComponent<Host>(); }
};

// Endless on purpose, so that something outside has to stop it. The increment comes after the
// wait: a routine that was started but not yet resumed leaves the counter as it was. The counter
// is held by reference and must outlive the routine.
Routine CountFrames(int& frames) {
    for (;;) {
        co_await WaitForNextFrame();
        ++frames;
    }
}

TEST_F(RoutineTests, SecondWaitsFollowTheirClockAtTimeScaleZero) {
    struct Case {
        TimeClock clock;
        bool runsAtScaleZero;
    };
    for (const Case c :
         {Case{TimeClock::Scaled, false}, Case{TimeClock::Unscaled, true}, Case{TimeClock::Realtime, true}}) {
        SCOPED_TRACE(static_cast<int>(c.clock));
        bool done = false;
        auto wait = [&]() -> Routine {
            // A coroutine lambda reaches its captures through the lambda object, so the routine
            // has to be over before `wait` goes out of scope at the end of the iteration. The last
            // five frames see to that for the scaled clock.
            co_await WaitForSeconds(0.1f, c.clock);
            done = true;
        };
        Routines::Start(MakeHost(), wait());
        Time::SetTimeScale(0.0f);
        // Five frames of 0.02 s make up the 0.1 s wait, so an unscaled clock is just done here
        // while the scaled one has not moved.
        RunFrames(5);
        EXPECT_EQ(done, c.runsAtScaleZero);
        Time::SetTimeScale(1.0f);
        RunFrames(5);
        EXPECT_TRUE(done);
    }
}

TEST_F(RoutineTests, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    // Begins at -1 so that the 0 found right after Start can only come from the body, which proves
    // it ran before Start returned.
    int frames = -1;
    auto body = [&]() -> Routine {
        frames = 0;
        for (;;) {
            co_await WaitForNextFrame();
            ++frames;
        }
    };
    Host* host = MakeHost();
    RoutineHandle handle = Routines::Start(host, body());
    EXPECT_EQ(frames, 0);
    RunFrames(3);
    EXPECT_EQ(frames, 3);
    Routines::Stop(handle);
    RunFrames(2);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(Routines::IsRunning(handle));
}

// Every way of losing the host ends the routine for good, even if the host comes back.
TEST_F(RoutineTests, StopsWithItsHostsDeactivationDisablingOrDestruction) {
    const std::vector<std::pair<std::string, std::function<void(Host*)>>> cases = {
        {"deactivate", [](Host* h) { h->GetGameObject().SetActive(false); }},
        {"disable", [](Host* h) { h->SetEnabled(false); }},
        {"destroy", [](Host* h) { Object::Destroy(&h->GetGameObject()); }},
    };
    for (const auto& [name, lose] : cases) {
        SCOPED_TRACE(name);
        int frames = 0;
        Host* host = MakeHost(name);
        // Tells after the loss whether the host still exists, so that the raw pointer is followed
        // again only if it does.
        Ref<Host> ref(host);
        RoutineHandle handle = Routines::Start(host, CountFrames(frames));
        RunFrame();
        lose(host);
        RunFrame();
        if (ref) {
            host->GetGameObject().SetActive(true);
            host->SetEnabled(true);
        }
        RunFrames(3);
        // The one count comes from the frame before the loss. Neither the frame after it nor the
        // three after the host was switched on again add to it.
        EXPECT_EQ(frames, 1);
        EXPECT_FALSE(Routines::IsRunning(handle));
    }
}

TEST_F(RoutineTests, StartOnAnInactiveHostIsRefusedAndLogged) {
    Host* host = MakeHost();
    host->GetGameObject().SetActive(false);
    int frames = 0;
    // A refused start does not throw: it gives back a handle that tests false and leaves its
    // reason in the log.
    EXPECT_FALSE(Routines::Start(host, CountFrames(frames)));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "not active and enabled"));
}

TEST_F(RoutineTests, StopAllEndsEveryRoutineOfOneHostOnly) {
    int a = 0, b = 0, other = 0;
    Host* host = MakeHost("a");
    Routines::Start(host, CountFrames(a));
    Routines::Start(host, CountFrames(b));
    Routines::Start(MakeHost("b"), CountFrames(other));
    EXPECT_EQ(Routines::CountOn(host), 2u);
    Routines::StopAll(host);
    RunFrames(2);
    // Both routines were still at their first wait when StopAll came, so neither counter moved,
    // while the routine on the other host counted both frames.
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(other, 2);
}

TEST_F(RoutineTests, NestedRoutinesRunInsideTheirParentAndStopWithIt) {
    std::string trace;
    auto child = [&]() -> Routine {
        trace += "c";
        co_await WaitForNextFrame();
        trace += "C";
    };
    auto parent = [&]() -> Routine {
        trace += "p";
        // Awaiting the child runs it at once to its own wait, which gives "pc" within Start. When
        // the child finishes in the next frame, the parent continues in that same frame, so "CP"
        // is added together and no extra frame is lost between them.
        co_await child();
        trace += "P";
    };
    Routines::Start(MakeHost(), parent());
    EXPECT_EQ(trace, "pc");
    RunFrame();
    EXPECT_EQ(trace, "pcCP");
}

TEST_F(RoutineTests, AnEscapingErrorIsLoggedWithTheHostAndEndsOnlyThatRoutine) {
    int frames = 0;
    auto failing = []() -> Routine {
        co_await WaitForNextFrame();
        throw InvalidOperationException("routine broke");
    };
    RoutineHandle bad = Routines::Start(MakeHost("breaker"), failing());
    Routines::Start(MakeHost("counter"), CountFrames(frames));
    RunFrames(2);
    EXPECT_FALSE(Routines::IsRunning(bad));
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(log->Contains("routine broke"));
    // The message alone would not tell a maintainer which object failed, so some entry must also
    // carry the host's name in its context.
    bool named = false;
    for (const auto& entry : log->Entries()) {
        named = named || entry.context.find("breaker") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

TEST_F(RoutineTests, PhysicsStepAndEndOfFrameWaitsResumeAtTheirPointsOfTheFrame) {
    std::vector<std::string> order;
    auto tokenLate =
        FrameHooks::Add(FramePhase::LateUpdate, 0, "test late", [&] { order.push_back("late"); });
    auto tokenStep = FrameHooks::Add(FramePhase::FixedStep, 0, "test step", [&] { order.push_back("step"); });
    auto body = [&]() -> Routine {
        WaitForFixedUpdate physics;  // one wait object, reused
        // Resumes after the hooks of the first physics step. Waiting on the same object again then
        // needs a further step, not a further frame, which is why the trace alternates "step" and
        // "after step" within one RunFrame.
        co_await physics;
        order.push_back("after step");
        co_await physics;
        order.push_back("after step");
        co_await WaitForEndOfFrame();
        order.push_back("end of frame");
    };
    Routines::Start(MakeHost(), body());
    RunFrame(0.04);  // two physics steps
    EXPECT_EQ(order,
              (std::vector<std::string>{"step", "after step", "step", "after step", "late", "end of frame"}));
}

TEST_F(RoutineTests, WaitsOnPredicatesInstructionsAndTasks) {
    struct Countdown final : IYieldInstruction {
        int left = 2;
        // Waits twice and ends on the third call: left is compared as 2, 1 and then 0 before each
        // decrement. One object therefore serves one wait, as left is below zero afterwards.
        bool KeepWaiting() override { return left-- > 0; }
    };
    bool open = false;
    TaskCompletionSource<int> source;
    std::vector<std::string> trace;
    auto body = [&]() -> Routine {
        const auto isOpen = [&] { return open; };
        co_await WaitUntil(isOpen);
        trace.push_back("until");
        co_await std::make_shared<Countdown>();
        trace.push_back("instruction");
        const int value = co_await source.GetTask();
        trace.push_back("task " + std::to_string(value));
    };
    Routines::Start(MakeHost(), body());
    RunFrames(2);
    EXPECT_TRUE(trace.empty());
    open = true;
    RunFrames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"until", "instruction"}));
    // Set between frames while the routine is parked on the task. The value has come out of the
    // co_await by the end of the next frame.
    source.SetResult(9);
    RunFrame();
    EXPECT_EQ(trace.back(), "task 9");
}

// Starts a frame-counting routine on itself from its Awake, as content does.
class StartsInAwake : public ComponentT<StartsInAwake> {
public:
    void Awake() override {
        // Awake comes before the host is enabled, so Start has to accept a host that is still on
        // its way there. The counter is a member, which keeps the reference held by the routine
        // valid as long as the host lives.
        handle = Routines::Start(this, CountFrames(frames));
        if (hideAfterStart) {
            GetGameObject().SetActive(false);
        }
    }
    RoutineHandle handle;
    int frames = 0;
    // Read inside Awake, so it has to be set before the object is first activated. The test that
    // uses it adds the component to an inactive object for that reason.
    bool hideAfterStart = false;
};

TEST_F(RoutineTests, StartFromAwakeRunsOnAHostOnItsWayToEnabled) {
    // Added to an active object.
    StartsInAwake* added = Create("added")->AddComponent<StartsInAwake>();
    // Copied from a template: woken inside Instantiate.
    Templates::Register("Test/Starter", [](GameObject& root) { root.AddComponent<StartsInAwake>(); });
    // Instantiate has already run Awake when it returns, so the copy's routine is at its first
    // wait here, level with the other two.
    auto* copied = Object::Instantiate(Templates::Load("Test/Starter"))->GetComponent<StartsInAwake>();
    ASSERT_NE(copied, nullptr);
    // Woken by the activation of its parent.
    GameObject* parent = Create("parent");
    parent->SetActive(false);
    StartsInAwake* activated = Create("child", &parent->GetTransform())->AddComponent<StartsInAwake>();
    parent->SetActive(true);
    // The three hosts are awake before the first of these frames, whichever way they were woken,
    // so the same count of 3 is expected from them.
    RunFrames(3);
    for (StartsInAwake* host : {added, copied, activated}) {
        SCOPED_TRACE(host->Name());
        EXPECT_TRUE(Routines::IsRunning(host->handle));
        EXPECT_EQ(host->frames, 3);
    }
    // Checked as well as the counts, since a start that was refused would leave this entry.
    EXPECT_FALSE(log->Contains(LogLevel::Error, "not active and enabled"));
}

TEST_F(RoutineTests, StartFromAwakeIsRefusedOnADisabledHostAndEndsIfTheHostNeverGetsEnabled) {
    // Disabled before it wakes: Awake runs at activation, OnEnable never comes.
    GameObject* sleeper = Create("sleeper");
    sleeper->SetActive(false);
    // The order matters: added to an inactive object, the component has not woken yet, so
    // SetEnabled(false) still comes before its Awake.
    auto* disabled = sleeper->AddComponent<StartsInAwake>();
    disabled->SetEnabled(false);
    sleeper->SetActive(true);
    EXPECT_FALSE(disabled->handle);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "not active and enabled"));

    // Started, then its own Awake hides the object before OnEnable: the routine ends there.
    GameObject* hider = Create("hider");
    hider->SetActive(false);
    auto* hidden = hider->AddComponent<StartsInAwake>();
    hidden->hideAfterStart = true;
    hider->SetActive(true);
    EXPECT_FALSE(Routines::IsRunning(hidden->handle));
    // Activating the object again does not revive the routine. It ended before its first resume,
    // so frames stays at 0.
    hider->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(hidden->frames, 0);
}

// Switches a host off and on in its Update, within one frame.
class Flicker : public ComponentT<Flicker> {
public:
    void Update() override {
        if (flick) {
            // Takes the callback out of the member before calling it, so it runs in one Update and
            // not in the following ones.
            std::exchange(flick, nullptr)();
        }
    }
    std::function<void()> flick;
};

// Losing the host ends its routines at that moment, even when it is back before the next check.
TEST_F(RoutineTests, HostSwitchedOffAndOnAgainBeforeTheNextCheckStopsItsRoutines) {
    const std::vector<std::pair<std::string, std::function<void(Host*)>>> flicks = {
        {"disable",
         [](Host* h) {
             h->SetEnabled(false);
             h->SetEnabled(true);
         }},
        {"deactivate",
         [](Host* h) {
             h->GetGameObject().SetActive(false);
             h->GetGameObject().SetActive(true);
         }},
        {"deactivate the parent",
         [](Host* h) {
             Transform* parent = h->GetTransform().Parent();
             parent->GetGameObject().SetActive(false);
             parent->GetGameObject().SetActive(true);
         }},
    };
    // Runs the three flicks twice, six cases in all. Between frames the stop can be checked
    // straight after the flick, while inside an Update it can be seen only once the frame is over.
    for (const bool insideUpdate : {false, true}) {
        for (const auto& [name, flick] : flicks) {
            SCOPED_TRACE(name + (insideUpdate ? " inside an Update" : " between frames"));
            int frames = 0;
            GameObject* parent = Create("parent");
            Host* host = Create(name, &parent->GetTransform())->AddComponent<Host>();
            RoutineHandle handle = Routines::Start(host, CountFrames(frames));
            RunFrame();
            ASSERT_EQ(frames, 1);
            if (insideUpdate) {
                // The init capture copies the function into the callback, so the Flicker does not
                // depend on the loop's binding.
                Create("flicker")->AddComponent<Flicker>()->flick = [host, f = flick] { f(host); };
                RunFrame();  // the flicker starts and flicks in its first Update
            } else {
                flick(host);
                EXPECT_FALSE(Routines::IsRunning(handle)) << "stopped at that moment";
            }
            RunFrames(3);
            // Still 1, also when the flick came inside an Update: the routine must not take its
            // step for that frame once the host has been off, even though the host is on again by
            // then.
            EXPECT_EQ(frames, 1);
            EXPECT_FALSE(Routines::IsRunning(handle));
            EXPECT_EQ(Routines::CountOn(host), 0u);
        }
    }
}

}  // namespace
}  // namespace engine::testing
