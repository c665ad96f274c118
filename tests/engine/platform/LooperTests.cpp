/*
 * Exercises a looper that runs posted tasks on a thread of its own. The tests post from outside,
 * block in WaitIdle until the queue has run dry, delayed tasks included, and then read what the
 * tasks left behind. That wait is what lets plain locals be compared without a lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/java/Looper.h"

namespace engine::test {
namespace {

TEST(LooperTest, TasksRunWhenDueAndInPostOrderOnTheirOwnThread) {
    Looper looper("TestLooper");
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    auto record = [&](int value) {
        // value is copied because the task runs after record has returned; the other captures
        // outlive the wait.
        return [&, value] {
            std::lock_guard lock(mutex);
            order.push_back(value);
            threads.push_back(std::this_thread::get_id());
        };
    };
    // Posted latest first, so the expected 0, 1, 2, 3 shows ordering by due time, with post order
    // deciding between the two undelayed tasks.
    looper.PostDelayed(record(3), std::chrono::milliseconds(30));
    looper.PostDelayed(record(2), std::chrono::milliseconds(10));
    looper.Post(record(0));
    looper.Post(record(1));
    ASSERT_TRUE(looper.WaitIdle());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    for (auto thread : threads) {
        EXPECT_EQ(thread, looper.ThreadId());
    }
}

TEST(LooperTest, PostsFromManyThreadsWhileATaskWaitsAllRun) {
    Looper looper("TestLooper");
    std::atomic<int> ran{0};
    looper.PostDelayed([&] { ++ran; }, std::chrono::milliseconds(50));
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                looper.PostDelayed([&] { ++ran; }, std::chrono::milliseconds(i % 3));
            }
        });
    }
    for (auto& poster : posters) {
        poster.join();
    }
    ASSERT_TRUE(looper.WaitIdle());
    // Four posters with 200 tasks each, plus the 50 ms task, make 801.
    EXPECT_EQ(ran.load(), 801);
}

TEST(LooperTest, AThrowingTaskIsLoggedAndTheLoopGoesOn) {
    ScopedLogCapture log;
    Looper looper("TestLooper");
    bool after = false;
    looper.Post([] { throw std::runtime_error("boom"); });
    looper.Post([&] { after = true; });
    ASSERT_TRUE(looper.WaitIdle());
    EXPECT_TRUE(after);
    EXPECT_TRUE(log->Contains("boom"));
    looper.Stop();
    looper.Post([&] { after = false; });  // dropped after the stop
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace engine::test
