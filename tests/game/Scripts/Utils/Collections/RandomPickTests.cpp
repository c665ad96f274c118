/*
 * Checks the random-pick, shuffle, find-or-add, cast and merge helpers for lists and dictionaries.
 * Where an outcome depends on chance, a test either arranges the input so that one answer is left,
 * or draws many times and compares the set of values seen with the full list. Edge inputs are
 * pinned beside the normal ones: an empty list gives a default value from some helpers and an
 * exception from GetRandom. The shuffle test reseeds the global generator, so it sets its own seed
 * before each draw it compares.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/OrderedDictionary.h"
#include "engine/base/Random.h"
#include "game/Scripts/Utils/Collections/RandomHelper.h"
#include "game/Scripts/Utils/Common/Extensions/ListExtensions.h"
#include "game/Scripts/Utils/Common/Utils/RndUtils.h"
#include "game/Scripts/Utils/DictionaryExtensions.h"

namespace {

using Utils::Collections::RandomHelper;
using Utils::Common::Extensions::ListExtensions;
using Utils::Common::Utils::RndUtils;

// Enough draws for the set checks to be stable: with three equally likely values, the chance that
// a given one is missed in 400 draws is (2/3)^400, about 10^-70.
constexpr int Draws = 400;

// The caller's list keeps every element, so the picks keep their variety (speeches, launch animations).
TEST(RandomHelperTest, AvoidsTheLastPickAndLeavesTheCollectionAlone) {
    // With "a" excluded only "b" is left, so each of the 20 results is certain and a single "a"
    // fails the test.
    const std::vector<std::string> list{"a", "b"};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RandomHelper::RandomWithoutLastUsed(std::string("a"), list), "b");
    }
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));

    // When the last pick is the only element, it is returned again, because leaving it out would
    // leave nothing to draw from.
    const std::vector<std::string> one{"only"};
    EXPECT_EQ(RandomHelper::RandomWithoutLastUsed(std::string("only"), one), "only");
    // An empty list gives a default-constructed value and does not throw.
    EXPECT_EQ(RandomHelper::RandomWithoutLastUsed(std::string("x"), std::vector<std::string>{}), "");

    // A last pick that is not there, or nothing at all, leaves every element in the draw.
    const std::vector<int> three{1, 2, 3};
    std::set<int> seen;
    for (int i = 0; i < Draws; ++i) {
        seen.insert(RandomHelper::RandomWithoutLastUsed(7, three));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // Elements are shared pointers here, and the last pick is null. It matches neither x nor y, so
    // both must turn up.
    auto x = std::make_shared<int>(1);
    auto y = std::make_shared<int>(2);
    const std::vector<std::shared_ptr<int>> pointers{x, y};
    std::set<std::shared_ptr<int>> picked;
    for (int i = 0; i < Draws; ++i) {
        picked.insert(RandomHelper::RandomWithoutLastUsed(std::shared_ptr<int>(), pointers));
    }
    EXPECT_EQ(picked.size(), 2u);
}

TEST(ListExtensionsTest, UniformAndWeightedPicks) {
    const std::vector<int> values{10, 20, 30};
    std::set<int> seen;
    for (int i = 0; i < Draws; ++i) {
        seen.insert(ListExtensions::GetRandom(values));
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
    // Unlike RandomWithoutLastUsed and RandomVal, GetRandom throws on an empty list.
    EXPECT_THROW(ListExtensions::GetRandom(std::vector<int>{}), engine::ArgumentOutOfRangeException);

    const std::vector<std::string> names{"first", "second", "third"};
    for (int i = 0; i < Draws; ++i) {
        const auto pick = ListExtensions::GetRandomByWeight(names, {0.0f, 1.0f, 0.0f});
        // Only a draw of exactly 0 can take the weightless first element.
        EXPECT_TRUE(pick == "second" || pick == "first") << pick;
    }
    // When the weights sum to zero the first element is returned; empty names with empty weights
    // give a default value.
    EXPECT_EQ(ListExtensions::GetRandomByWeight(names, {0.0f, 0.0f, 0.0f}), "first");
    EXPECT_EQ(ListExtensions::GetRandomByWeight(std::vector<std::string>{}, {}), "");

    const std::vector<int> one{5};
    EXPECT_EQ(RndUtils::RandomVal(one), 5);
    EXPECT_EQ(RndUtils::RandomVal(std::vector<int>{}), 0);
    seen.clear();
    for (int i = 0; i < Draws; ++i) {
        seen.insert(RndUtils::RandomVal(values));
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
}

TEST(ListExtensionsTest, ShufflesPermuteInPlaceAndTheSeededOneRepeats) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    // Copied before the first shuffle, so that both lists start in the same order; equal seeds
    // give equal results only from equal input.
    std::vector<int> b = a;
    // The returned reference is the argument itself, which shows that the shuffle works in place
    // and can be chained.
    EXPECT_EQ(&ListExtensions::Shuffle(a, 42), &a);
    ListExtensions::Shuffle(b, 42);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}.begin()));

    // A short list draws nothing, but the seeded form still reseeds the global generator.
    std::vector<int> single{1};
    ListExtensions::Shuffle(single, 7);
    // The value after Shuffle(single, 7) must equal the first value after InitState(7). This
    // proves both that the seed was applied and that no draw was used up. The range of 2^30 values
    // makes a match by accident very unlikely.
    const int afterShort = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), afterShort);
    EXPECT_EQ(single, std::vector<int>{1});
}

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

TEST(ListExtensionsTest, FindOrAddAndUpcast) {
    std::vector<std::string> list{"a"};
    int made = 0;
    const auto factory = [&] {
        ++made;
        return std::string("zz");
    };
    // "a" has one character and fails the test, so the first call appends "zz". The second call
    // finds that "zz", and the factory count stays at 1.
    const auto isLong = [](const std::string& s) { return s.size() == 2; };
    EXPECT_EQ(ListExtensions::FindOrAdd(list, isLong, factory), "zz");
    EXPECT_EQ(ListExtensions::FindOrAdd(list, isLong, factory), "zz");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "zz"}));

    const std::vector<std::shared_ptr<Base>> bases{std::make_shared<Derived>(), nullptr};
    // The cast goes from Base to Derived, element by element. A null entry stays null and keeps
    // its place, so the sizes match, and the results point at the same objects.
    const auto derived = ListExtensions::Upcast<std::shared_ptr<Derived>>(bases);
    ASSERT_EQ(derived.size(), 2u);
    EXPECT_EQ(derived[0].get(), bases[0].get());
    EXPECT_EQ(derived[1], nullptr);
    // A non-null element of the wrong type makes the whole call throw; it is not turned into a
    // null entry.
    const std::vector<std::shared_ptr<Base>> mixed{std::make_shared<Derived>(), std::make_shared<Other>()};
    EXPECT_THROW(ListExtensions::Upcast<std::shared_ptr<Derived>>(mixed), engine::InvalidCastException);
}

TEST(DictionaryExtensionsTest, AddRangeKeepsWhatIsThere) {
    engine::OrderedDictionary<std::string, int> source{{"a", 1}, {"b", 2}};
    const engine::OrderedDictionary<std::string, int> more{{"a", 9}, {"c", 3}};
    // "a" is in both dictionaries and keeps its 1, not the 9; only "c" is new, which makes three
    // entries.
    DictionaryExtensions::AddRange(source, more);
    EXPECT_EQ(source.At("a"), 1);
    EXPECT_EQ(source.At("c"), 3);
    EXPECT_EQ(source.Count(), 3u);

    std::map<std::string, int> plain{{"a", 1}};
    DictionaryExtensions::AddRange(plain, std::map<std::string, int>{{"a", 5}, {"d", 4}});
    EXPECT_EQ(plain, (std::map<std::string, int>{{"a", 1}, {"d", 4}}));
    // A null source is reported as an exception, not treated as an empty range. The cast gives the
    // null pointer a map type to select the overload with.
    EXPECT_THROW(
        DictionaryExtensions::AddRange(plain, static_cast<const std::map<std::string, int>*>(nullptr)),
        engine::ArgumentNullException);
}

}  // namespace
