/*
 * Exercises an insertion-ordered map by comparing its key sequence with a plain vector that
 * receives the same edits. Removals that leave many holes, a re-added key, a replaced value and a
 * copy must all leave the two in agreement. The remaining tests pin down the exact error texts,
 * the lookups that report failure by returning false, and the rule that changing the collection
 * while iterating raises an exception while writing values does not.
 */
#include "engine/base/OrderedDictionary.h"

#include <gtest/gtest.h>

#include "tests/support/ExpectThrow.h"

namespace engine {
namespace {

std::vector<std::string> KeysOf(const OrderedDictionary<std::string, int>& map) {
    return {map.Keys().begin(), map.Keys().end()};
}

TEST(OrderedDictionary, KeepsInsertionOrderAcrossRemovalsAndCompaction) {
    OrderedDictionary<std::string, int> map;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        map.Add("k" + std::to_string(i), i);
        expected.push_back("k" + std::to_string(i));
    }
    // Remove every key but each fifth, enough holes to force compaction, then add after it.
    for (int i = 0; i < 40; ++i) {
        // Drops 32 of the 40 keys; k0, k5, k10 and so on up to k35 remain, in that order.
        if (i % 5 != 0) {
            EXPECT_TRUE(map.Remove("k" + std::to_string(i)));
            std::erase(expected, "k" + std::to_string(i));
        }
    }
    map.Add("k3", 333);  // a removed key comes back at the end
    expected.push_back("k3");
    map.Set("k5", 555);  // replacing keeps the place
    EXPECT_EQ(KeysOf(map), expected);
    EXPECT_EQ(map.At("k5"), 555);
    EXPECT_EQ(map.At("k3"), 333);
    EXPECT_EQ(map.Count(), expected.size());
    EXPECT_FALSE(map.Remove("k1"));

    int sum = 0;
    for (auto& [key, value] : map) {
        sum += value;
    }
    // k5 counts as 555 instead of 5 and the re-added k3 as 333, so each live entry is visited once
    // with its current value.
    EXPECT_EQ(sum, 0 + 555 + 10 + 15 + 20 + 25 + 30 + 35 + 333);

    auto copy = map;
    // The copy owns its entries: removing k0 from it must not shorten the original's key list.
    copy.Remove("k0");
    EXPECT_EQ(KeysOf(map), expected);
}

TEST(OrderedDictionary, ErrorsNameTheKey) {
    OrderedDictionary<std::string, int> map{{"Soft", 1}};
    EXPECT_THROW_MESSAGE(map.Add("Soft", 2), DuplicateKeyException,
                         "An item with the same key has already been added. Key: Soft");
    EXPECT_THROW_MESSAGE((void)map["Hard"], KeyNotFoundException,
                         "The given key 'Hard' was not present in the dictionary.");
    EXPECT_EQ(map.Count(), 1u);  // the reading indexer never inserts
    int value = 0;
    EXPECT_FALSE(map.TryGetValue("Hard", value));
    EXPECT_FALSE(map.TryAdd("Soft", 3));
    // The refused Add and TryAdd both left the first value in place.
    EXPECT_EQ(map.At("Soft"), 1);
}

TEST(OrderedDictionary, ChangeDuringEnumerationIsReported) {
    OrderedDictionary<int, int> map{{1, 1}, {2, 2}, {3, 3}};
    // The first pass removes key 1 while two more entries wait, so the loop has to go on over a
    // changed map and must throw instead.
    EXPECT_THROW(
        {
            for (auto& entry : map) {
                map.Remove(entry.first);
            }
        },
        InvalidOperationException);
    for (auto& entry : map) {
        entry.second *= 10;  // writing values is not a change of the collection
    }
    EXPECT_EQ(map.At(3), 30);
}

}  // namespace
}  // namespace engine
