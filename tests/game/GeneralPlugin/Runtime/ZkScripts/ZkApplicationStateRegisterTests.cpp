/*
 * Checks the register that turns the activity's visibility reports into "entered background"
 * events. Subscribers are added to ZkApplicationStateRegister, which hooks the activity once. A
 * pause then travels through the activity to them with the value reversed: hidden arrives as true
 * on the Java thread, and visible as false on the main thread, one scheduler pass later.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Thread.h"
#include "engine/scene/Application.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace ZkApplicationStateRegisterTests {
namespace {

using Modules::General::ZkApplicationStateRegister;
using NativeBridgeTesting::NativeBridgeFixture;

class ApplicationStateTest : public NativeBridgeFixture {
protected:
    // The lock is needed because the two kinds of event arrive on different threads. The delegate
    // keeps a pointer to the fixture and must not be called after the test has ended.
    engine::Delegate<void(bool)> Recorder() {
        return engine::Delegate<void(bool)>([this](bool entered) {
            std::lock_guard lock(mutex);
            received.emplace_back(entered, engine::Thread::IsMainThread());
        });
    }
    std::mutex mutex;
    std::vector<std::pair<bool, bool>> received;  // (entered background, on main thread)
};

TEST_F(ApplicationStateTest, SubscriptionsHookTheActivityOnce) {
    auto first = ZkApplicationStateRegister::AddOnApplicationEnteredBackground(Recorder());
    auto second = ZkApplicationStateRegister::AddOnApplicationEnteredBackground(Recorder());
    EXPECT_EQ(side->Activity().VisibilityRegistrations(), 1);
    // With both subscribers gone the hook remains, so the third subscription leaves the count at
    // 1.
    ZkApplicationStateRegister::RemoveOnApplicationEnteredBackground(first);
    ZkApplicationStateRegister::RemoveOnApplicationEnteredBackground(second);
    ZkApplicationStateRegister::AddOnApplicationEnteredBackground(Recorder());
    EXPECT_EQ(side->Activity().VisibilityRegistrations(), 1) << "the hook stays for the process";
}

TEST_F(ApplicationStateTest, TwoThreadsSubscribingFirstHookOnce) {
    for (int round = 0; round < 20; ++round) {
        // Both resets are needed: each round has to begin with neither a subscription nor a hook,
        // or there would be no first subscription to race for.
        ZkApplicationStateRegister::Reset();
        ZkActivity::Reset();
        // The activity's count keeps growing from round to round, so the check compares with the
        // value from before.
        const int before = side->Activity().VisibilityRegistrations();
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i) {
            threads.emplace_back([&] {
                // Both threads wait here until the flag is set, so that their subscriptions
                // overlap. Otherwise the first could be done before the second had started.
                while (!go) {
                    std::this_thread::yield();
                }
                ZkApplicationStateRegister::AddOnApplicationEnteredBackground(Recorder());
            });
        }
        go = true;
        for (auto& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(side->Activity().VisibilityRegistrations(), before + 1) << "round " << round;
    }
}

TEST_F(ApplicationStateTest, BackgroundOnTheJavaThreadForegroundOnMainAPassLater) {
    ZkApplicationStateRegister::AddOnApplicationEnteredBackground(Recorder());
    // Connects the activity to the application's pause event; NotifyPause then causes the
    // visibility reports.
    side->FollowPause(engine::Application::PauseChanged);
    engine::Application::NotifyPause(true);
    DrainJava();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], std::make_pair(true, false));

    engine::Application::NotifyPause(false);
    DrainJava();
    // The return to the foreground is still waiting for the scheduler, so draining Java alone adds
    // nothing.
    EXPECT_EQ(received.size(), 1u);
    RunFrame();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], std::make_pair(false, true));
}

}  // namespace
}  // namespace ZkApplicationStateRegisterTests
