#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineWaits.h"
#include "engine/async/Tasks.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

class DelayTests : public AsyncFixture {};

struct ClockCase {
    TimeClock clock;
    bool runsAtScaleZero;
};

// Time scale 0 holds scaled delays only; unscaled and real-time ones go on with the frames.
TEST_F(DelayTests, TimeScaleZeroHoldsOnlyScaledDelays) {
    for (const ClockCase c : {ClockCase{TimeClock::Scaled, false}, ClockCase{TimeClock::Unscaled, true},
                              ClockCase{TimeClock::Realtime, true}}) {
        SCOPED_TRACE(static_cast<int>(c.clock));
        Time::SetTimeScale(0.0f);
        Task<> delay = Tasks::Delay(100, c.clock);
        RunFrames(5);  // exactly 100 ms of frames
        EXPECT_EQ(delay.IsCompletedSuccessfully(), c.runsAtScaleZero);
        Time::SetTimeScale(1.0f);
        RunFrames(5);
        EXPECT_TRUE(delay.IsCompletedSuccessfully());
    }
}

// Frames of the float step (0.02f, a hair under 0.02 s) add up short of a deadline: 500 of them
// reach 10 s less 2.2e-7 s. Every kind of wait counts that as reached, all on the same frame.
TEST_F(DelayTests, EveryKindOfWaitIsDueOnTheSameFrameOverFloatFrames) {
    constexpr int Frames = 500;
    constexpr double FloatStep = 0.02f;
    int frame = 0;
    int routineDone = 0;
    int tweenDone = 0;
    auto wait = [&]() -> Routine {
        co_await WaitForSeconds(10.0f);
        routineDone = frame;
    };
    Routines::Start(Create("host")->AddComponent<Host>(), wait());
    Task<> delay = Tasks::Delay(10000);
    Tweens::DelayedCall(10.0f, [&] { tweenDone = frame; });
    Ref<GameObject> doomed(Create("doomed"));
    Object::Destroy(doomed.Get(), 10.0f);
    int delayDone = 0;
    int destroyed = 0;
    for (frame = 1; frame <= Frames + 1; ++frame) {
        RunFrame(FloatStep);
        if (delayDone == 0 && delay.IsCompletedSuccessfully()) {
            delayDone = frame;
        }
        if (destroyed == 0 && !doomed) {
            destroyed = frame;
        }
    }
    EXPECT_EQ(routineDone, Frames);
    EXPECT_EQ(delayDone, Frames);
    EXPECT_EQ(tweenDone, Frames);
    EXPECT_EQ(destroyed, Frames);
}

// Starts a zero delay from its first Update, which is inside a frame.
class ZeroDelayStarter : public ComponentT<ZeroDelayStarter> {
public:
    void Update() override {
        if (!delay.IsValid()) {
            delay = Tasks::Delay(0);
        }
    }
    Task<> delay;
};

TEST_F(DelayTests, EndsAtTheFirstFrameThatReachesItsDeadlineNeverInTheStartingFrame) {
    auto* starter = Create("starter")->AddComponent<ZeroDelayStarter>();
    Task<> forty = Tasks::Delay(40);
    RunFrame();
    ASSERT_TRUE(starter->delay.IsValid());
    EXPECT_FALSE(starter->delay.IsCompleted());
    EXPECT_FALSE(forty.IsCompleted());  // 0.02 s of clock so far
    RunFrame();
    EXPECT_TRUE(starter->delay.IsCompleted());
    EXPECT_TRUE(forty.IsCompleted());
}

TEST_F(DelayTests, DelaysDueInOneFrameResumeInDeadlineOrder) {
    std::string order;
    auto wait = [&](int ms, char tag) -> Task<> {
        co_await Tasks::Delay(ms);
        order += tag;
    };
    Task<> a = wait(30, 'a');
    Task<> b = wait(10, 'b');
    Task<> c = wait(10, 'c');
    RunFrame(0.05);
    EXPECT_EQ(order, "bca");
}

TEST_F(DelayTests, CancellingResumesTheAwaiterAtOnceWithCancellation) {
    CancellationTokenSource source;
    bool canceled = false;
    auto wait = [&]() -> Task<> {
        try {
            co_await Tasks::Delay(10000, source.Token());
        } catch (const OperationCanceledException&) {
            canceled = true;
        }
    };
    Task<> task = wait();
    RunFrame();
    source.Cancel();
    EXPECT_TRUE(canceled);  // inside Cancel, not at some later frame
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(Tasks::Delay(5, source.Token()).IsCanceled());
}

TEST_F(DelayTests, InfiniteDelayEndsOnlyByCancellation) {
    CancellationTokenSource source;
    Task<> forever = Tasks::Delay(-1, source.Token());
    RunFrames(50);
    EXPECT_FALSE(forever.IsCompleted());
    source.Cancel();
    EXPECT_TRUE(forever.IsCanceled());
    EXPECT_THROW(Tasks::Delay(-2), ArgumentOutOfRangeException);
}

TEST_F(DelayTests, CancelAfterCountsRealTimeOnTheFrameLoop) {
    Time::SetTimeScale(0.0f);
    CancellationTokenSource timeout(1000);  // real time: goes on at scale 0
    Task<> scaled = Tasks::Delay(10, timeout.Token());
    RunFrames(49);
    EXPECT_FALSE(timeout.IsCancellationRequested());
    RunFrame();
    EXPECT_TRUE(timeout.IsCancellationRequested());
    EXPECT_TRUE(scaled.IsCanceled());
}

}  // namespace
}  // namespace engine::testing
