/*
 * Drives the scheduler with frames of chosen length and counts the callbacks, covering delays,
 * repeats, cancelling, pausing, dead targets and exceptions. The scheduler is a component in the
 * test scene, so each RunFrame gives it one update, in which due tasks run. Most tests register
 * callbacks under the address of a plain int, which serves purely as an identity. A task is
 * addressed through its handle, through target and selector together, or through its target alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Thread.h"
#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"

namespace SchedulerTests {
namespace {

using Modules::General::Scheduler;
using Modules::General::Services;
using Modules::General::Abstraction::IScheduler;

class SchedulerTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
        // Raises the limit on a frame's time step so that the long frames below, up to 0.35 s, are
        // counted in full.
        engine::Time::SetMaximumDeltaTime(1.0f);
        scheduler = Create("TestScheduler")->AddComponent<Scheduler>();
    }
    void TearDown() override {
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }

    // Runs frames until the counter changes; the number of frames run, or -1.
    static int FramesUntil(const int& counter, int limit, double delta) {
        // Compares with the value on entry, so the counter need not be zero and calls can be
        // chained. The counter must be passed by reference, as it changes while the frames run.
        const int start = counter;
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrame(delta);
            if (counter != start) {
                return frame;
            }
        }
        return -1;
    }

    Scheduler* scheduler = nullptr;
    int target = 0;
    int calls = 0;
};

// The last argument selects unscaled time. The first task stays pending through 60 frames at scale
// 0 and fires once the scale is 1 again; the second one fires although the scale is 0. 0.5 s at
// 0.02 s a frame is 25 frames, and rounding in the sum may cost one more.
TEST_F(SchedulerTest, DelayFollowsItsTimeBase) {
    engine::Time::SetTimeScale(0.0f);
    scheduler->CallMethodWithDelay(
        &target, [this] { ++calls; }, 0.5f, false);
    EXPECT_EQ(FramesUntil(calls, 60, 0.02), -1) << "scaled time is stopped";

    engine::Time::SetTimeScale(1.0f);
    const int frames = FramesUntil(calls, 60, 0.02);
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 26);

    engine::Time::SetTimeScale(0.0f);
    scheduler->CallMethodWithDelay(
        &target, [this] { ++calls; }, 0.5f, true);
    const int unscaledFrames = FramesUntil(calls, 60, 0.02);
    EXPECT_GE(unscaledFrames, 25);
    EXPECT_LE(unscaledFrames, 26);
    EXPECT_EQ(FramesUntil(calls, 60, 0.02), -1) << "a one-shot fires once";
}

TEST_F(SchedulerTest, CallFromWorkerThreadRunsOnMainThreadAtNextUpdate) {
    engine::Time::SetTimeScale(0.0f);
    bool ranOnMain = false;
    std::thread worker([&] {
        scheduler->CallMethodFromMainThread(&target, [&] {
            ++calls;
            ranOnMain = engine::Thread::IsMainThread();
        });
    });
    // Joining first means the request has been queued and the worker can no longer touch the
    // counters. A count of 0 then shows that the callback did not run on the worker itself.
    worker.join();
    EXPECT_EQ(calls, 0);
    RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ranOnMain);
}

TEST_F(SchedulerTest, RepeatingTaskCarriesItsRemainder) {
    scheduler->ScheduleMethod(
        &target, [this] { ++calls; }, 0.1f, false);
    // Three whole intervals fit into 0.35 s, but one update makes one call and carries 0.25 s
    // over. Later short frames use up that surplus, one interval each.
    RunFrame(0.35);
    EXPECT_EQ(calls, 1) << "at most once per update";
    RunFrame(0.02);  // 0.25 + 0.02
    RunFrame(0.02);  // 0.17 + 0.02
    EXPECT_EQ(calls, 3);
    RunFrame(0.02);  // 0.09 + 0.02
    EXPECT_EQ(calls, 4);
    RunFrame(0.02);  // 0.01 + 0.02
    EXPECT_EQ(calls, 4);
}

// The second call drops the 0.75 s gathered so far, so 2.0 / 0.25 = 8 frames are needed; keeping
// it would take 5. A separate second task would show up as a call after one frame, from the old 1
// s interval. 0.25 is exact in binary, so the frame counts are exact.
TEST_F(SchedulerTest, SchedulingTheSameMethodAgainOnlyChangesItsInterval) {
    IScheduler::Selector tick = [this] { ++calls; };
    scheduler->ScheduleMethod(&target, tick, 1.0f, false);
    RunFrames(3, 0.25);  // 0.75 s accumulated
    scheduler->ScheduleMethod(&target, tick, 2.0f, false);
    EXPECT_EQ(FramesUntil(calls, 20, 0.25), 8) << "one task, 2 s from the reset";
    EXPECT_EQ(FramesUntil(calls, 20, 0.25), 8);
}

TEST_F(SchedulerTest, CancelledBeforeTheNextUpdateNeverRuns) {
    auto task = scheduler->CallMethodWithDelay(
        &target, [this] { ++calls; }, 0.0f, false);
    scheduler->UnscheduleTask(task);
    // Adds 10 rather than 1, so a wrong total tells which of the two cancelled tasks ran. The same
    // selector object is passed to both calls, since target and selector together identify the
    // task.
    IScheduler::Selector tick = [this] { calls += 10; };
    scheduler->ScheduleMethod(&target, tick, 0.0f, false);
    scheduler->UnscheduleMethod(&target, tick);
    RunFrames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, MethodScheduledAgainAfterUnschedulingStaysScheduled) {
    IScheduler::Selector tick = [this] { ++calls; };
    scheduler->ScheduleMethod(&target, tick);
    RunFrame();
    ASSERT_EQ(calls, 1);
    // No frame runs between these two calls, so removing the old task must not take the new one
    // with it. One call before and three after make 4.
    scheduler->UnscheduleMethod(&target, tick);
    scheduler->ScheduleMethod(&target, tick);
    RunFrames(3);
    EXPECT_EQ(calls, 4);
}

// The cancelling task is scheduled first and so runs first. The other task is already due in that
// same update and must still be skipped.
TEST_F(SchedulerTest, UnscheduledTaskLaterInThePassDoesNotFire) {
    int other = 0;
    scheduler->ScheduleMethod(&target, [&] { scheduler->UnscheduleAllMethodForTarget(&other); });
    scheduler->ScheduleMethod(&other, [this] { ++calls; });
    RunFrames(2);
    EXPECT_EQ(calls, 0);
}

// The steps of 1, 10 and 100 keep the three targets apart in one counter: null, a scene object and
// a shared pointer.
TEST_F(SchedulerTest, TasksWithoutLiveTargetNeverFire) {
    scheduler->ScheduleMethod(nullptr, [this] { ++calls; });
    engine::GameObject* owner = Create("Owner");
    scheduler->ScheduleMethod(
        owner, [this] { calls += 10; }, 0.0f, false);
    auto shared = std::make_shared<int>(0);
    scheduler->CallMethodWithDelay(
        shared, [this] { calls += 100; }, 0.05f, false);
    RunFrame();
    EXPECT_EQ(calls, 10);
    // Destruction takes effect at the end of a frame, so the owner's task runs once more in the
    // next update, taking 10 to 20. The shared int loses its owner at once, before its delay has
    // passed, so its 100 must not appear.
    engine::Object::Destroy(owner);
    shared.reset();
    RunFrames(5);
    EXPECT_EQ(calls, 20) << "the destroyed owner got its last call in the frame it was destroyed";
}

TEST_F(SchedulerTest, PauseKeepsAccumulatedTime) {
    IScheduler::Selector tick = [this] { ++calls; };
    scheduler->ScheduleMethod(&target, tick, 0.125f, false);
    RunFrame(0.0625);
    scheduler->PauseMethod(&target, tick);
    RunFrames(20, 0.0625);
    EXPECT_EQ(calls, 0);
    scheduler->UnpauseAllMethodForTarget(&target);
    // Half the interval had passed before the pause, so one more frame of 0.0625 s completes 0.125
    // s. Had the pause discarded that time, two frames would be needed.
    EXPECT_EQ(FramesUntil(calls, 10, 0.0625), 1);
}

// The exception is logged and cuts the current update short, so the repeating task loses that
// turn. It then runs in both following frames, which shows that the failed one-shot was removed
// and does not block the list again.
TEST_F(SchedulerTest, ThrowingCallbackEndsThePassOnly) {
    scheduler->CallMethodWithDelay(
        &target, [] { throw std::runtime_error("boom"); }, 0.0f, false);
    scheduler->ScheduleMethod(&target, [this] { ++calls; });
    RunFrame();
    EXPECT_EQ(calls, 0) << "the tasks after the failing one wait for the next update";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "boom") || log->Contains("boom"));
    RunFrames(2);
    EXPECT_EQ(calls, 2) << "the one-shot that threw does not run again";
}

TEST_F(SchedulerTest, InstancePrefersTheRegisteredSchedulerAndElseMakesOne) {
    Services::CreateAppService<IScheduler, Scheduler>(scheduler)->Apply();
    // Compared as IScheduler pointers because that is what the handle holds; the address of a base
    // part may differ from that of the whole object.
    EXPECT_EQ(Scheduler::Instance().get(), static_cast<IScheduler*>(scheduler));
    EXPECT_EQ(Scheduler::InstanceIfExist().get(), static_cast<IScheduler*>(scheduler));

    // Both the registration and the remembered instance are dropped; InstanceIfExist() then
    // reports null instead of making a scheduler, as Instance() does.
    Services::Reset();
    Scheduler::ResetInstance();
    EXPECT_EQ(Scheduler::InstanceIfExist(), nullptr);
    auto made = Scheduler::Instance();
    // The fixture's own object is called "TestScheduler", so this name finds the one made by
    // Instance().
    engine::GameObject* holder = engine::GameObject::Find("Scheduler");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(made.get(), static_cast<IScheduler*>(holder->GetComponent<Scheduler>()));
    EXPECT_EQ(Scheduler::Instance(), made);
    // Shows that the new scheduler is really updated by the scene and not merely constructed.
    made->CallMethodFromMainThread(&target, [this] { ++calls; });
    RunFrame();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace SchedulerTests
