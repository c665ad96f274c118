/*
 * Exercises executors that run queued work on their own threads: one with a single worker, and one
 * that spreads work over a fixed number of such members. A Gate parks a worker so that queue
 * lengths are predictable; opening it lets the queue drain. Most tests then call Shutdown and Join
 * before reading results, while data touched during the run is atomic or guarded by a mutex.
 * Refused work, failing tasks and the race between Execute and Shutdown are covered as well.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/ManualResetEvent.h"
#include "engine/base/Thread.h"
#include "game/Scripts/Basement/Threads/FixedThreadsExecutor.h"
#include "game/Scripts/Basement/Threads/SingleThreadExecutor.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureTask.h"
#include "tests/support/ExpectThrow.h"

namespace TobbleTests {
namespace {

using namespace ZuvekCommon::Threads;
using Basement::ZuvekFramework::Futures::FutureCompletionState;
using Basement::ZuvekFramework::Futures::FutureTask;
using Basement::ZuvekFramework::Futures::IFuture;
using Basement::ZuvekFramework::Futures::IFuturePtr;

// Blocks the executor's thread until opened, so tests can line work up behind it.
struct Gate {
    // A manual-reset event stays open once set, so opening the gate before the worker reaches
    // WaitOne is not lost.
    engine::ManualResetEvent open{false};
    std::atomic<bool> reached{false};
    // The returned action keeps a pointer to this gate, so the gate must stay alive until the
    // worker has left WaitOne.
    auto Hold() {
        return [this] {
            reached = true;
            open.WaitOne();
        };
    }
    // Spins without a deadline, so call it only after the action from Hold has been handed to an
    // executor whose worker is free to reach it.
    void WaitReached() const {
        while (!reached.load()) {
            std::this_thread::yield();
        }
    }
};

// Gives up silently after five seconds, so callers must check the condition again afterwards.
void WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(SingleThreadExecutorTest, RunsWorkInOrderOnItsNamedThread) {
    SingleThreadExecutor executor;
    std::mutex mutex;
    std::vector<std::string> log;
    std::vector<std::string> names;
    Gate gate;
    executor.Execute(gate.Hold());
    IFuturePtr last;
    for (const char* step : {"one", "two", "three"}) {
        last = executor.Execute([&, step] {
            std::lock_guard lock(mutex);
            log.push_back(step);
            names.push_back(engine::Thread::CurrentName());
        });
    }
    // The held action counts as well as the three steps behind it, whether or not the worker has
    // already picked it up, so there is no need to wait for the gate to be reached.
    EXPECT_EQ(executor.taskCount(), 4);
    gate.open.Set();
    WaitUntil([&] { return executor.taskCount() == 0; });
    EXPECT_EQ(executor.taskCount(), 0);
    EXPECT_TRUE(last->isDone());
    std::lock_guard lock(mutex);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "three"}));
    const std::string expected = "Single thread executor " + std::to_string(executor.threadId());
    EXPECT_EQ(names, (std::vector<std::string>(3, expected)));
}

TEST(SingleThreadExecutorTest, AFunctionTaskKeepsItsResultAndCallsListenersOnTheWorker) {
    SingleThreadExecutor executor;
    std::atomic<bool> onWorker{false};
    std::vector<std::string> order;
    std::mutex mutex;
    auto task = std::make_shared<FutureTask<int>>([] { return 7; });
    // Listeners are added before the task is handed over; afterwards the worker could finish it
    // first.
    task->AddListener(FutureCompletionState::Done, [&](IFuture*) {
        onWorker = engine::Thread::CurrentManagedThreadId() == executor.threadId();
        std::lock_guard lock(mutex);
        order.push_back("done");
    });
    task->AddListenerOnRun([&](IFuture*) {
        std::lock_guard lock(mutex);
        order.push_back("run");
    });
    // A ready-made task is returned as the same pointer, while a plain callable is wrapped in a
    // FutureTask typed by its return value, hence the cast to FutureTask<std::string> below.
    EXPECT_EQ(executor.Execute(task), task);
    auto value = executor.Execute([] { return std::string("text"); });
    executor.Shutdown();
    executor.Join();
    EXPECT_EQ(task->result(), 7);
    EXPECT_EQ(value->Cast<FutureTask<std::string>>()->result(), "text");
    EXPECT_TRUE(onWorker.load());
    EXPECT_EQ(order, (std::vector<std::string>{"done", "run"}));
}

TEST(SingleThreadExecutorTest, ShutdownDrainsTheQueueAndRefusesNewWork) {
    SingleThreadExecutor executor;
    Gate gate;
    executor.Execute(gate.Hold());
    // The worker must be inside the gate before more work is added, so both increments are
    // certainly still queued when Shutdown is called.
    gate.WaitReached();
    std::atomic<int> ran{0};
    executor.Execute([&] { ++ran; });
    executor.Execute([&] { ++ran; });
    executor.Shutdown();
    gate.open.Set();
    executor.Join();
    EXPECT_EQ(ran.load(), 2);

    struct Case {
        std::function<void()> execute;
        const char* message;
    };
    // The cases cover a callable without a result, one with a result and a ready-made task; the
    // last is refused with a different message.
    for (const auto& c :
         {Case{[&] { executor.Execute([] {}); }, "executor Shutdown"},
          Case{[&] { executor.Execute([] { return 1; }); }, "executor Shutdown"},
          Case{[&] { executor.Execute(std::make_shared<FutureTask<>>([] {})); }, "executor was shutdown"}}) {
        if (const auto error = TobbleTestSupport::Caught<engine::Exception>(
                [&] { c.execute(); }, ::testing::Message() << "Execute after Shutdown must raise")) {
            EXPECT_EQ(error->Message(), c.message);
        }
    }
    // Refused work must not leave the count raised.
    EXPECT_EQ(executor.taskCount(), 0);
}

TEST(SingleThreadExecutorTest, ATaskThatThrowsDoesNotStopTheWorker) {
    // Declared before the executor so that it is destroyed after it and captures the log for the
    // worker's whole life.
    engine::ScopedLogCapture capture;
    SingleThreadExecutor executor;
    auto failing = executor.Execute([] { throw std::runtime_error("save failed"); });
    auto next = executor.Execute([] {});
    executor.Shutdown();
    executor.Join();
    EXPECT_TRUE(next->isDone());
    // A task that throws counts as run but not as done.
    EXPECT_TRUE(failing->isRun() && !failing->isDone());
    EXPECT_EQ(executor.taskCount(), 0);
    EXPECT_TRUE(capture->Contains("save failed"));
}

TEST(SingleThreadExecutorTest, WorkHandedOverWhileShuttingDownIsEitherRunOrRefused) {
    // Shutdown may land before, during or after the producer's Execute, so the race is repeated to
    // meet different timings.
    for (int round = 0; round < 200; ++round) {
        auto executor = std::make_unique<SingleThreadExecutor>();
        std::atomic<bool> ran{false};
        std::atomic<bool> accepted{false};
        std::thread producer([&] {
            try {
                executor->Execute([&] { ran = true; });
                accepted = true;
            } catch (const engine::Exception&) {
            }
        });
        executor->Shutdown();
        // Once the producer has ended, accepted is final; joining the executor then settles ran.
        // Both true means the work was run, both false means it was refused.
        producer.join();
        executor->Join();
        ASSERT_EQ(accepted.load(), ran.load()) << "round " << round;
    }
}

TEST(FixedThreadsExecutorTest, PicksTheFirstIdleMemberElseTheLeastBusy) {
    FixedThreadsExecutor executor(3);
    EXPECT_EQ(executor.GetThread(), 0);
    Gate gates[3];
    for (int i = 0; i < 3; ++i) {
        executor.member(i).Execute(gates[i].Hold());
        gates[i].WaitReached();
    }
    executor.member(0).Execute([] {});
    EXPECT_EQ(executor.taskCount(), 4);
    EXPECT_EQ(executor.GetThread(), 1);  // counts 2, 1, 1: the lowest index wins the tie
    // Goes to member 1 and makes the counts 2, 2, 1, which leaves member 2 as the least busy.
    executor.Execute([] {});
    EXPECT_EQ(executor.member(1).taskCount(), 2);
    EXPECT_EQ(executor.GetThread(), 2);
    // Each worker is blocked in its own gate, so Join could not return before these are opened.
    for (auto& gate : gates) {
        gate.open.Set();
    }
    executor.Shutdown();
    executor.Join();
    EXPECT_EQ(executor.taskCount(), 0);

    // An executor without members can be constructed; the error comes only when work is given to
    // it.
    FixedThreadsExecutor none(0);
    EXPECT_THROW(none.Execute([] {}), engine::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace TobbleTests
