/*
 * Runs real threads to check naming, ids, joining, detaching and re-entrant locking. Results
 * written by a worker are read after a join or an event wait, which gives the ordering between the
 * threads. Timed waits are bounded, so a lost signal there shows up as a failed expectation.
 */
#include "engine/base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/base/Exceptions.h"
#include "engine/base/ManualResetEvent.h"
#include "engine/base/Monitor.h"

namespace engine {
namespace {

TEST(Thread, KeepsTheFullNameAndIdsAndJoins) {
    std::string seenName;
    int seenId = 0;
    // Starts as true so that a worker that never ran would fail the check below.
    bool seenMain = true;
    Thread worker([&] {
        // The name is set from inside the worker, and the thread object must report it too after
        // the join.
        Thread::SetCurrentName("Single thread executor " + std::to_string(Thread::CurrentManagedThreadId()));
        seenName = Thread::CurrentName();
        seenId = Thread::CurrentManagedThreadId();
        seenMain = Thread::IsMainThread();
    });
    worker.SetIsBackground(true);
    worker.SetPriority(ThreadPriority::Normal);
    worker.Start();
    worker.Join();

    const std::string expected = "Single thread executor " + std::to_string(worker.ManagedThreadId());
    EXPECT_EQ(seenName, expected);  // longer than the 15 bytes the OS keeps
    EXPECT_EQ(worker.Name(), expected);
    EXPECT_EQ(seenId, worker.ManagedThreadId());
    EXPECT_NE(seenId, Thread::CurrentManagedThreadId());
    EXPECT_FALSE(seenMain);
    EXPECT_TRUE(Thread::IsMainThread());  // gtest runs tests on the process's first thread
    EXPECT_FALSE(worker.IsAlive());
    // A finished thread cannot be started a second time.
    EXPECT_THROW(worker.Start(), InvalidOperationException);
}

TEST(Thread, TimedJoinAndBackgroundDetach) {
    ManualResetEvent release;
    std::atomic<bool> done{false};
    {
        Thread worker([&] {
            release.WaitOne();
            done = true;
        });
        worker.Start();
        EXPECT_TRUE(worker.IsAlive());
        // The event is not set yet, so the worker is still blocked and this join has to time out.
        EXPECT_FALSE(worker.Join(std::chrono::milliseconds(20)));
        release.Set();
        EXPECT_TRUE(worker.Join(std::chrono::milliseconds(5000)));
        EXPECT_TRUE(done);
    }

    // A background thread whose object goes away keeps running without blocking the owner.
    auto finished = std::make_shared<ManualResetEvent>();
    // The events are shared and captured by value because the worker may outlive this scope.
    auto go = std::make_shared<ManualResetEvent>();
    {
        Thread background([finished, go] {
            go->WaitOne();
            finished->Set();
        });
        background.SetIsBackground(true);
        background.Start();
    }
    // Set after the thread object is gone. A destructor that joined would wait forever on a worker
    // still blocked on this event.
    go->Set();
    EXPECT_TRUE(finished->WaitOne(std::chrono::milliseconds(5000)));
}

TEST(Monitor, HolderMayReEnterOthersWait) {
    Monitor monitor;
    std::lock_guard outer(monitor);
    {
        std::lock_guard inner(monitor);
        EXPECT_TRUE(monitor.IsEntered());
    }
    // Leaving the inner guard undoes one level, and the outer guard still holds the monitor.
    EXPECT_TRUE(monitor.IsEntered());
    bool otherGotIt = true;
    // TryEnter does not block, so joining this thread while holding the monitor cannot deadlock.
    Thread other([&] { otherGotIt = monitor.TryEnter(); });
    other.Start();
    other.Join();
    EXPECT_FALSE(otherGotIt);
}

}  // namespace
}  // namespace engine
