#include <gtest/gtest.h>

#include <vector>

#include "engine/base/ScopedFakeClock.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateForcedTimeline.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleStateSleepController.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleFsmTests {
namespace {

using Game::TobbleModule::FSM::TobbleStates;
using S = TobbleStates;

// The character of the fixture arena with its behaviour machine; the device clock is a fake, so the
// sleep wait moves only when a test steps it.
class TobbleFsmTest : public TobbleTests::TobbleFixture {
protected:
    S State() const { return tobble->TobbleFsm()->SelectedNode(); }

    // Runs frames until the state is reached (at most `limit` frames); answers whether it was.
    bool RunUntil(S state, int limit = 600) {
        for (int i = 0; i < limit && State() != state; ++i) {
            RunFrame();
        }
        return State() == state;
    }

    Game::TobbleModule::Components::TobbleDraggablePart* Handle(E type) const {
        for (auto* handle : tobble->DraggableParts()) {
            if (handle->PartType == type) {
                return handle;
            }
        }
        return nullptr;
    }
    void Grab(E type) { tobble->OnGrabParts(Handle(type)); }
    void Release(E type) { tobble->OnReleaseParts(Handle(type), {0.0f, 0.0f}, 1.0f); }

    Tobble& StandInIdle() {
        Spawn({0.0f, 0.6f});
        EXPECT_TRUE(RunUntil(S::Idle)) << "state " << static_cast<int>(State());
        return *tobble;
    }

    engine::ScopedFakeClock clock;
};

TEST_F(TobbleFsmTest, PlacedCharacterFallsLandsAndIdlesAfterThreeSeconds) {
    Spawn({0.0f, 0.6f});
    std::vector<S> changes;
    tobble->TobbleFsm()->OnStateChanged +=
        engine::Delegate<void(S)>([&changes](S s) { changes.push_back(s); });
    EXPECT_EQ(State(), S::Initial);
    RunFrame();
    EXPECT_EQ(State(), S::InAir);
    // The event fires on every update (re-selection) and on the switch itself.
    EXPECT_EQ(changes, (std::vector<S>{S::Initial, S::InAir}));
    ASSERT_TRUE(RunUntil(S::JustGrounded));
    int frames = 0;
    while (State() == S::JustGrounded && frames < 400) {
        RunFrame();
        ++frames;
    }
    EXPECT_EQ(State(), S::Idle);
    // 3 s of frames (one frame of rounding either way).
    EXPECT_NEAR(frames * DefaultDelta, 3.0, 1.5 * DefaultDelta);
}

TEST_F(TobbleFsmTest, FingersCaptureStretchReleaseAndDrop) {
    StandInIdle();
    struct Step {
        bool grab;
        E part;
        S expected;
    };
    const Step steps[] = {
        {true, E::Head, S::CapturedByFinger},      {true, E::LeftFoot, S::Stretched},
        {false, E::LeftFoot, S::StretchReleased},  {true, E::RightFoot, S::Stretched},
        {false, E::RightFoot, S::StretchReleased}, {false, E::Head, S::InAir},
    };
    for (const Step& step : steps) {
        step.grab ? Grab(step.part) : Release(step.part);
        RunFrame();
        EXPECT_EQ(State(), step.expected)
            << (step.grab ? "grab " : "release ") << static_cast<int>(step.part);
    }
}

TEST_F(TobbleFsmTest, StretchedLocksIdlePhrasesUntilItIsLeft) {
    StandInIdle();
    Grab(E::LeftFoot);
    Grab(E::RightFoot);
    RunFrame();
    ASSERT_EQ(State(), S::Stretched);
    EXPECT_TRUE(tobble->Face()->WasStretched);
    EXPECT_FALSE(tobble->Face()->CanPlayIdleSpeeches());
    Release(E::LeftFoot);
    RunFrame();
    EXPECT_EQ(State(), S::StretchReleased);
    EXPECT_TRUE(tobble->Face()->CanPlayIdleSpeeches());
}

TEST_F(TobbleFsmTest, SleepsAfterTheWaitOnTheMonotonicClockOnly) {
    StandInIdle();
    auto* sleep = tobble->StateSleepController();
    const float wait = container->TobbleAnimationsConfig()->WaitSecondsToSleep();
    // The wait restarted when InAir (the last blocker) left; moving the wall clock changes nothing.
    clock.SetUtcNow(clock.UtcNow() + engine::TimeSpan::FromDays(3));
    RunFrame();
    EXPECT_EQ(State(), S::Idle);
    clock.Step(engine::TimeSpan::FromSeconds(wait - 1.0));
    RunFrame();
    EXPECT_EQ(State(), S::Idle);
    // A blocker holds it off; a second registration needs one removal, which restarts the wait.
    int blocker = 0;
    sleep->RegisterSleepBlocker(&blocker);
    sleep->RegisterSleepBlocker(&blocker);
    clock.Step(engine::TimeSpan::FromSeconds(5.0));
    RunFrame();
    EXPECT_EQ(State(), S::Idle);
    sleep->UnregisterSleepBlocker(&blocker);
    EXPECT_TRUE(sleep->SleepBlockers().empty());
    clock.Step(engine::TimeSpan::FromSeconds(wait - 1.0));
    RunFrame();
    EXPECT_EQ(State(), S::Idle);
    clock.Step(engine::TimeSpan::FromSeconds(1.5));
    RunFrame();
    EXPECT_EQ(State(), S::Sleep);
    EXPECT_FALSE(tobble->Face()->IsAnimatedSpeechEnabled);
    EXPECT_FALSE(tobble->Face()->CanPlayIdleSpeeches());
}

TEST_F(TobbleFsmTest, AFingerWakesTheSleeperOnlyWhileSleepIsInterruptable) {
    StandInIdle();
    auto* sleep = tobble->StateSleepController();
    sleep->SetIsInterruptableWithTobbleDamaged(false);
    tobble->TobbleFsm()->TransitToNode(S::Sleep, false);
    Grab(E::Head);
    RunFrames(5);
    EXPECT_EQ(State(), S::Sleep);
    sleep->SetIsInterruptableWithTobbleDamaged(true);
    RunFrame();
    EXPECT_EQ(State(), S::CapturedByFinger);
    // The wake-up ran at once: phrases unlocked, speech back on, the sleep state no longer blocks
    // (only the capture state does).
    EXPECT_TRUE(tobble->Face()->IsAnimatedSpeechEnabled);
    EXPECT_TRUE(tobble->Face()->CanPlayIdleSpeeches());
    EXPECT_EQ(sleep->SleepBlockers().size(), 1u);
}

TEST_F(TobbleFsmTest, ATimelineAskedForDuringTheOtherTimelineStatePlaysThere) {
    StandInIdle();
    auto first = engine::Resources::Load<engine::TimelineAsset>("Timelines/Character/Idle");
    auto second = engine::Resources::Load<engine::TimelineAsset>("Timelines/Character/Capture");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    tobble->PlayTimeline(first, true, true);
    EXPECT_EQ(State(), S::ForcedTimeline);
    // Asking again for a forced timeline switches it in the state's update.
    tobble->PlayTimeline(second, true, true);
    RunFrame();
    auto* forced = static_cast<Game::TobbleModule::FSM::TobbleStateForcedTimeline*>(
        tobble->TobbleFsm()->State(S::ForcedTimeline));
    EXPECT_EQ(forced->Playing(), second);
    // A non-forced request while ForcedTimeline is current is kept for InterruptableTimeline.
    tobble->PlayTimeline(first, false, true);
    EXPECT_EQ(State(), S::InterruptableTimeline);
    EXPECT_EQ(tobble->DataComponent()->customTimeline, first);
    RunFrame();
    EXPECT_EQ(State(), S::InterruptableTimeline);
    // Its end (the timeline cleared) gives way to InAir.
    auto* data = tobble->DataComponent();
    ASSERT_NE(data, nullptr);
    data->customTimeline.reset();
    RunFrame();
    EXPECT_EQ(State(), S::InAir);
}

TEST_F(TobbleFsmTest, TheStatesThatBlockSleepRegisterAndReleaseThemselves) {
    Spawn({0.0f, 0.6f});
    auto* sleep = tobble->StateSleepController();
    RunFrame();
    ASSERT_EQ(State(), S::InAir);
    EXPECT_EQ(sleep->SleepBlockers().size(), 1u);
    ASSERT_TRUE(RunUntil(S::JustGrounded));
    EXPECT_TRUE(sleep->SleepBlockers().empty());
    for (S blocking : {S::Dead, S::StretchReleased, S::Swim, S::WeaponCatch, S::KickExplosive}) {
        tobble->TobbleFsm()->TransitToNode(blocking, false);
        EXPECT_EQ(sleep->SleepBlockers().size(), 1u) << static_cast<int>(blocking);
        tobble->TobbleFsm()->TransitToNode(S::ForcedLay, false);
        EXPECT_TRUE(sleep->SleepBlockers().empty()) << static_cast<int>(blocking);
    }
}

}  // namespace
}  // namespace TobbleFsmTests
