/*
 * Checks a table that hands out non-zero integers standing for shared objects. Allocate stores a
 * reference, Target looks it up and Free drops it, after which the old number must read as null
 * even when its slot is used again. Several threads do this at once, and no two live objects may
 * get the same number.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/NativeHandleTable.h"

namespace engine::test {
namespace {

TEST(NativeHandleTable, ValuesAreNeverZeroAndFreedOrForeignValuesReadAsNone) {
    NativeHandleTable<int> table;
    const auto first = table.Allocate(std::make_shared<int>(1));
    EXPECT_NE(first, 0U);
    EXPECT_EQ(*table.Target(first), 1);
    EXPECT_EQ(table.Target(0), nullptr);
    EXPECT_EQ(table.Target(first + 1), nullptr);
    // Flips one high bit and leaves the low ones as they were, so a lookup that used only the low
    // part would wrongly find the object.
    EXPECT_EQ(table.Target(first ^ (std::uintptr_t(1) << 40)), nullptr);

    std::weak_ptr<int> released;
    {
        auto object = std::make_shared<int>(2);
        // Watches the object without owning it. The table holds the one lasting reference, so
        // expiry after the block shows that Free let go of it.
        released = object;
        const auto second = table.Allocate(std::move(object));
        EXPECT_TRUE(table.Free(second));
        EXPECT_FALSE(table.Free(second));
        // The slot is used again; the old value stays dead.
        const auto third = table.Allocate(std::make_shared<int>(3));
        EXPECT_NE(third, second);
        EXPECT_EQ(table.Target(second), nullptr);
        EXPECT_EQ(*table.Target(third), 3);
    }
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(table.Count(), 2U);
}

TEST(NativeHandleTable, ThreadsAllocateAndFreeWithoutSharingAValue) {
    NativeHandleTable<int> table;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // The numbers can't repeat across threads, as i stays below 10000: thread 3 at
                // step 5 stores 30005. Finding another number would mean that two live handles
                // shared a value.
                const auto value = table.Allocate(std::make_shared<int>(t * 10000 + i));
                const auto target = table.Target(value);
                if (!target || *target != t * 10000 + i || !table.Free(value)) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(table.Count(), 0U);
}

}  // namespace
}  // namespace engine::test
