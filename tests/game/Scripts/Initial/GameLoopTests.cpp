/*
 * Checks how the game loop drives the engine loops, the timers and the Updater within a frame, and
 * how it passes on pause, focus and quit. Members of the loops and of the Updater append labels to
 * one shared list, and a test compares that list with the expected order after running frames of a
 * chosen length. Each test starts from a booted game with an empty service queue. Members join
 * first, then a warm-up frame lets the joins take effect, then the list is cleared, and the frame
 * after that is the one measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "tests/game/Scripts/Initial/StartupFixture.h"

namespace StartupTests {
namespace {

using Basement::ZuvekFramework::AppEngine::EngineLoopManager;
using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::Timer;
using Common::Events::CommonEvents;
using Common::UpdaterSystem::Updater;
using Initial::GameLoop;

// Shared by both kinds of members and by the timer callback, since the order between them is what
// matters. It outlives a test, so the fixture clears it before and after.
std::vector<std::string> calls;

// A member of the three driven loops.
class LoopMember : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    LoopMember() {
        LoopOn(
            Loops::FIXED_UPDATE, [] { calls.push_back("FIXED_UPDATE"); }, false);
        LoopOn(
            Loops::UPDATE, [] { calls.push_back("UPDATE"); }, false);
        LoopOn(
            Loops::LATE_UPDATE, [] { calls.push_back("LATE_UPDATE"); }, false);
        // This loop is joined as well, so that its absence from the expected list means that it
        // did not run and not that nobody was listening.
        LoopOn(
            Loops::LEGACY_GUI, [] { calls.push_back("LEGACY_GUI"); }, false);
    }
};

// Stands in all four passes of the Updater. The labels carry the time handed over, so a physics
// step of 0.02 s reads "CustomFixed(20)" and a 0.04 s frame reads "Custom(40)".
class UpdaterMember : public Common::UpdaterSystem::IUpdatable,
                      public Common::UpdaterSystem::IFixedUpdatable,
                      public Common::UpdaterSystem::ILateUpdatable,
                      public Common::UpdaterSystem::ISecondUpdatable {
public:
    void CustomUpdate(float deltaTime) override { calls.push_back("Custom" + Ms(deltaTime)); }
    void CustomFixedUpdate(float step) override { calls.push_back("CustomFixed" + Ms(step)); }
    void CustomLateUpdate(float deltaTime) override { calls.push_back("CustomLate" + Ms(deltaTime)); }
    void CustomSecondUpdate() override { calls.push_back("CustomSecond"); }

private:
    static std::string Ms(float seconds) {
        // The added half rounds to the nearest millisecond: a product just under 40 would
        // otherwise be cut to 39. This holds for times that are not negative.
        return "(" + std::to_string(static_cast<int>(seconds * 1000 + 0.5f)) + ")";
    }
};

class GameLoopTest : public StartupTest {
protected:
    void SetUp() override {
        // The base comes first because it creates the folder that WriteConfiguration writes into,
        // and Boot needs the written file.
        StartupTest::SetUp();
        calls.clear();
        WriteConfiguration({});
        Boot();
    }
    void TearDown() override {
        // The Updater was given a plain pointer to a member of this fixture, so the member has to
        // leave before the fixture is destroyed. Tests that did not register it pass through here
        // too.
        Updater::Instance().Unregister(&updaterMember);
        calls.clear();
        StartupTest::TearDown();
    }

    UpdaterMember updaterMember;
};

// A frame of 0.04 s holds two physics steps of 0.02 s: each runs the FIXED_UPDATE loop and then
// the Updater's step pass; then the timers, the UPDATE loop, the Updater's frame pass, and late
// in the frame the LATE_UPDATE loop and the Updater's late pass. LEGACY_GUI never runs.
TEST_F(GameLoopTest, DrivesTheLoopsAndTheUpdaterInFrameOrder) {
    ASSERT_TRUE(GameLoop::Initialized());
    LoopMember member;
    Updater::Instance().Register(&updaterMember);
    // At 0.03 s the timer is due within the measured frame of 0.04 s; the expected list has it
    // once, after the physics steps and before UPDATE.
    const auto timer = Timer::Create(
        0.03f, [] { calls.push_back("timer"); }, nullptr, true, -1);
    RunFrame(0.02);  // joins take effect at the loops' next application step
    calls.clear();

    RunFrame(0.04);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"FIXED_UPDATE", "CustomFixed(20)", "FIXED_UPDATE", "CustomFixed(20)",
                                        "timer", "UPDATE", "Custom(40)", "LATE_UPDATE", "CustomLate(40)"}));
    member.Drop();
}

TEST_F(GameLoopTest, SecondPassComesInEachFrameThatCompletesAnotherScaledSecond) {
    Updater::Instance().Register(&updaterMember);
    std::vector<int> framesWithSecond;
    for (int frame = 1; frame <= 7; ++frame) {
        calls.clear();
        RunFrame(0.3);
        // The list is cleared before each frame, so a label found here belongs to this frame. Two
        // second passes in one frame would enter its number twice and fail the comparison.
        for (const auto& call : calls) {
            if (call == "CustomSecond") {
                framesWithSecond.push_back(frame);
            }
        }
    }
    // Scaled time: 0.3 s a frame, so seconds complete in frames 4 (1.2 s) and 7 (2.1 s).
    EXPECT_EQ(framesWithSecond, (std::vector<int>{4, 7}));

    engine::Time::SetTimeScale(0.0f);
    calls.clear();
    // Five frames of 0.3 s make 1.5 s of real time, enough to complete a second if the pass
    // counted unscaled time.
    RunFrames(5, 0.3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CustomSecond"), 0) << "stopped time passes no seconds";
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(GameLoopTest, PauseIsStoredBeforeItIsPostedFocusIsOnlyPosted) {
    std::vector<std::string> seen;
    Basement::GEvent::Attach(CommonEvents::gamePause, [&](const std::any& state) {
        // The flag is read inside the handler, at the moment of the event: it must already equal
        // the new state, in both directions.
        seen.push_back(std::string("pause ") + (std::any_cast<bool>(state) ? "true" : "false") + " stored " +
                       (GameLoop::IsPaused ? "true" : "false"));
    });
    Basement::GEvent::Attach(CommonEvents::gameFocus, [&](const std::any& state) {
        seen.push_back(std::string("focus ") + (std::any_cast<bool>(state) ? "true" : "false"));
    });
    engine::Application::NotifyPause(true);
    engine::Application::NotifyFocus(false);
    EXPECT_TRUE(GameLoop::IsPaused) << "focus stores nothing";
    engine::Application::NotifyFocus(true);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause true stored true", "focus false", "focus true",
                                              "pause false stored false"}));
}

TEST_F(GameLoopTest, QuitPostsGameExitBeforeTheApplicationExits) {
    Basement::GEvent::Attach(CommonEvents::gameExit, [](const std::any& argument) {
        // The handler writes to the log and not to a local list, so that its moment can be
        // compared with the start-up's own exit lines.
        engine::Log::Info(std::string("[Test] gameExit ") + (argument.has_value() ? "with" : "without") +
                          " argument");
    });
    engine::Application::Quit();
    EXPECT_TRUE(InOrder(Steps(), {"[Test] gameExit without argument", "exit (Drop): PurchasesService"}));
}

// The start is not guarded: a second loop driver runs it again (which stops where the settings
// are registered a second time, by the container's own error); only the loops are set up once.
TEST_F(GameLoopTest, ASecondLoopDriverStartsAgainWithoutNewLoops) {
    const int loops = EngineLoopManager::LoopsCount();
    // Adding the component is enough to run the start again: the container's error is expected in
    // the log before another frame runs.
    Create("SecondLoop")->AddComponent<GameLoop>();
    EXPECT_EQ(EngineLoopManager::LoopsCount(), loops);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception,
                              "Unable to add a new service of type "
                              "'Modules.Analytics.AnalyticsManagerSettings'"));
    RunFrame();
    engine::GameObject* canvas = engine::GameObject::Find("UiContainer/LoadingScreenCanvas");
    ASSERT_NE(canvas, nullptr);
    // One child shows that the first start's screen was not joined by a second, although the
    // second start broke off.
    EXPECT_EQ(canvas->GetTransform().Children().size(), 1u)
        << "the second start showed its own loading screen";
}

}  // namespace
}  // namespace StartupTests
