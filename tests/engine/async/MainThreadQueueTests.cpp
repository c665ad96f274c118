/*
 * Checks how calls get from other threads, or from the main thread itself, into a later frame. A
 * test posts lambdas that record what happened, then steps RunFrame by hand, which is when queued
 * calls run. The recorded order and thread ids show that posting by itself executes nothing.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Thread.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

class MainThreadQueueTests : public AsyncFixture {};

TEST_F(MainThreadQueueTests, PostFromAWorkerRunsOnTheMainThreadAtTheNextFrame) {
    std::vector<int> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            MainThreadQueue::Post([&] { ranOn.push_back(Thread::CurrentManagedThreadId()); });
        }
    });
    // Joining first means the three posts are already queued when ranOn is found empty, and that
    // the worker is finished with the captured variables.
    worker.join();
    EXPECT_TRUE(ranOn.empty());
    Time::SetTimeScale(0.0f);  // the queue does not follow the time scale
    RunFrame();
    EXPECT_EQ(ranOn, std::vector<int>(3, Thread::MainManagedThreadId()));
}

TEST_F(MainThreadQueueTests, APostNeverRunsInsideItsCallerEvenDuringADrain) {
    std::string order;
    MainThreadQueue::Post([&] {
        order += "a";
        // Posted while the queue is being drained, so it waits for the second frame.
        MainThreadQueue::Post([&] { order += "c"; });
        order += "b";
    });
    RunFrame();
    EXPECT_EQ(order, "ab");
    RunFrame();
    EXPECT_EQ(order, "abc");
}

TEST_F(MainThreadQueueTests, AThrowingCallIsLoggedAndTheNextStillRuns) {
    bool second = false;
    MainThreadQueue::Post([] { throw InvalidOperationException("posted failure"); });
    MainThreadQueue::Post([&] { second = true; });
    RunFrame();
    EXPECT_TRUE(second);
    EXPECT_TRUE(log->Contains("posted failure"));
}

}  // namespace
}  // namespace engine::testing
