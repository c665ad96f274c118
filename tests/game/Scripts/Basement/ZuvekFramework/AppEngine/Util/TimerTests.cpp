/*
 * Checks when timers fire, by feeding chosen time steps straight into Timer::Process and counting
 * callbacks in a shared counter. A timer adds up the step of each pass, or reads a clock if it is
 * a real-time one, and fires when the sum reaches its period. One-shot timers then leave the
 * container, while repeating ones carry the remainder over. The tests also cover ownership through
 * the owner's drop event, callbacks that throw or create timers, and rejected loop ids.
 */
#include <memory>
#include <stdexcept>

#include "engine/base/Exceptions.h"
#include "engine/base/ScopedFakeClock.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/LoopTransit.h"
#include "tests/game/Scripts/Basement/LoopTestFixture.h"

namespace TobbleTests {
namespace {

using namespace Basement::ZuvekFramework::AppEngine;

class TimerTest : public LoopTest {
protected:
    // Passes until the counter first reaches `fires`, or -1 within `limit` passes.
    int PassOfFiring(float deltaTime, int limit = 1000) {
        // The counter must be 0 on entry; a leftover count would be reported as a firing on pass
        // 1.
        for (int pass = 1; pass <= limit; ++pass) {
            Timer::Process(Loops::TIMER, deltaTime);
            if (fired > 0) {
                return pass;
            }
        }
        return -1;
    }
    int fired = 0;
    Timer::Action Count() {
        return [this] { ++fired; };
    }
};

TEST_F(TimerTest, AOneShotTimerFiresOnThePassItsSinglePrecisionSumReachesThePeriod) {
    struct Case {
        float deltaTime;
        int pass;
    };
    // Sixty additions of 1/60 in single precision fall just short of 1.
    for (const Case c : {Case{0.25f, 4}, Case{1.0f / 60.0f, 61}, Case{1.5f, 1}}) {
        fired = 0;
        auto timer = Timer::Create(1.0f, Count(), nullptr, true);
        EXPECT_EQ(PassOfFiring(c.deltaTime), c.pass) << "delta " << c.deltaTime;
        EXPECT_TRUE(timer->dropped());
        // A large extra step would fire the timer again if it were still registered.
        Timer::Process(Loops::TIMER, 10.0f);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(Timer::ProcessedCount(Loops::TIMER), 0);
    }
}

TEST_F(TimerTest, ARepeatingTimerFiresOncePerPassAndCarriesTheRest) {
    auto timer = Timer::Create(0.1f, Count(), nullptr, false);
    // The first step of 0.35 fires once and leaves 0.25. Two empty passes fire on the rest,
    // leaving 0.15 and then 0.05. The fourth finds too little, and the final 0.05 completes
    // another period.
    const int expected[] = {1, 2, 3, 3, 4};
    const float deltas[] = {0.35f, 0.0f, 0.0f, 0.0f, 0.05f};
    for (int i = 0; i < 5; ++i) {
        Timer::Process(Loops::TIMER, deltas[i]);
        EXPECT_EQ(fired, expected[i]) << "pass " << i + 1;
    }
}

TEST_F(TimerTest, AZeroPeriodFiresDuringCreate) {
    auto once = Timer::Create(0.0f, Count(), nullptr, true);
    EXPECT_EQ(fired, 1);
    // The call came from inside Create, but the timer is retired only by the next pass, which does
    // not fire it again.
    EXPECT_FALSE(once->dropped());
    Timer::Process(Loops::TIMER, 1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Timer::ProcessedCount(Loops::TIMER), 0);

    fired = 0;
    auto repeating = Timer::Create(0.0f, Count(), nullptr, false);
    Timer::Process(Loops::TIMER, 0.0f);
    Timer::Process(Loops::TIMER, 0.0f);
    // One call comes from Create and one from each pass, even though no time has passed.
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerTest, TimersDieWithTheirOwner) {
    auto owner = std::make_unique<LoopTransit>();
    auto first = Timer::Create(1.0f, Count(), owner.get(), false);
    auto second = Timer::Create(1.0f, Count(), owner.get(), false);
    // Each timer adds one handler to its owner's drop event, which is how the owner's end reaches
    // it.
    EXPECT_EQ(owner->onDrop().Count(), 2u);
    // Dropping a timer first takes its hook off the owner.
    second->Drop();
    EXPECT_EQ(owner->onDrop().Count(), 1u);
    owner->Drop();
    EXPECT_TRUE(first->dropped());

    // An owner destroyed without a drop still releases its timers.
    auto forgotten = std::make_unique<LoopTransit>();
    auto third = Timer::Create(1.0f, Count(), forgotten.get(), false);
    forgotten.reset();
    EXPECT_TRUE(third->dropped());
    // This step is longer than every period used here, so a timer still alive would fire.
    Timer::Process(Loops::TIMER, 5.0f);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, PauseKeepsTheAccumulatedTimeAndResetRestartsThePeriod) {
    auto timer = Timer::Create(1.0f, Count(), nullptr, false);
    Timer::Process(Loops::TIMER, 0.75f);
    timer->Pause();
    Timer::Process(Loops::TIMER, 5.0f);
    EXPECT_EQ(fired, 0);
    timer->Resume();
    // The 0.75 kept from before the pause plus 0.25 reaches 1; the 5 s passed while paused are
    // ignored.
    Timer::Process(Loops::TIMER, 0.25f);
    EXPECT_EQ(fired, 1);

    Timer::Process(Loops::TIMER, 0.75f);
    // Without the reset, 0.75 + 0.75 would pass the period and fire a second time.
    timer->Reset();
    Timer::Process(Loops::TIMER, 0.75f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ARealTimeTimerCountsTheClockNotTheFrameDelta) {
    double now = 100.0;
    // The lambda reads the local by reference, so raising it moves the clock.
    Timer::SetClock([&] { return now; });
    auto timer = Timer::CreateRealtime(1.0f, Count(), nullptr, true);
    now += 0.6;
    Timer::Process(Loops::TIMER, 0.0f);  // time scale 0
    EXPECT_EQ(fired, 0);
    // The clock has now moved 1.1 s in total, past the 1 s period, while every frame delta was 0.
    now += 0.5;  // e.g. time spent suspended
    Timer::Process(Loops::TIMER, 0.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ARealTimeTimerReadsTheDeviceClockByDefault) {
    engine::ScopedFakeClock clock(engine::DateTime(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
    // An empty function selects the default clock again.
    Timer::SetClock({});
    auto timer = Timer::CreateRealtime(1.0f, Count(), nullptr, true);
    clock.Step(engine::TimeSpan::FromSeconds(0.6));
    Timer::Process(Loops::TIMER, 0.0f);
    EXPECT_EQ(fired, 0);
    // The player moving the date does not count; time spent suspended does.
    clock.SetUtcNow(engine::DateTime(2027, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
    Timer::Process(Loops::TIMER, 0.0f);
    EXPECT_EQ(fired, 0);
    // Only the steps count, 0.6 + 0.5 = 1.1 s; the year's jump in the date adds nothing.
    clock.Step(engine::TimeSpan::FromSeconds(0.5));
    Timer::Process(Loops::TIMER, 0.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, TheParameterFormHandsOverItsObject) {
    int seen = 0;
    // The value travels as std::any and must be read back as exactly int, or any_cast throws.
    auto timer = Timer::Create(
        0.5f, Timer::ParamAction([&](const std::any& value) { seen = std::any_cast<int>(value); }), 42,
        nullptr, true);
    Timer::Process(Loops::TIMER, 0.5f);
    EXPECT_EQ(seen, 42);
}

TEST_F(TimerTest, ATimerMadeInACallbackIsFirstAdvancedInTheNextPass) {
    std::shared_ptr<Timer> inner;
    auto outer = Timer::Create(
        0.5f, [&] { inner = Timer::Create(0.5f, Count(), nullptr, true); }, nullptr, true);
    // If the new timer shared in this pass, its 0.5 s period would be met at once and the counter
    // would already be 1.
    Timer::Process(Loops::TIMER, 0.5f);
    ASSERT_TRUE(inner);
    EXPECT_EQ(fired, 0);
    Timer::Process(Loops::TIMER, 0.5f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, AOneShotTimerWhoseCallbackThrowsDoesNotFireAgain) {
    auto bad = Timer::Create(
        0.5f,
        [&] {
            ++fired;
            throw std::runtime_error("timer failure");
        },
        nullptr, true);
    int others = 0;
    // Created after the failing timer, so the throw ends the first pass before this one is
    // reached.
    auto other = Timer::Create(
        0.5f, [&] { ++others; }, nullptr, false);
    EXPECT_THROW(Timer::Process(Loops::TIMER, 0.5f), std::runtime_error);
    EXPECT_EQ(others, 0);  // the pass ended at the throw
    EXPECT_TRUE(bad->dropped());
    Timer::Process(Loops::TIMER, 0.5f);
    Timer::Process(Loops::TIMER, 0.5f);
    EXPECT_EQ(fired, 1);
    // It fires in the two later passes, and it is the one timer still registered at the end.
    EXPECT_EQ(others, 2);
    EXPECT_EQ(Timer::ProcessedCount(Loops::TIMER), 1);
}

TEST_F(TimerTest, ABadLoopIdFailsAtRegistrationWithoutHookingTheOwner) {
    LoopTransit owner;
    EXPECT_THROW(Timer::Create(1.0f, Count(), &owner, false, 64), engine::IndexOutOfRangeException);
    // A failed registration must leave no handler behind, since no timer exists for it to release.
    EXPECT_EQ(owner.onDrop().Count(), 0u);
    Timer::Process(64, 1.0f);  // no container: nothing happens
}

}  // namespace
}  // namespace TobbleTests
