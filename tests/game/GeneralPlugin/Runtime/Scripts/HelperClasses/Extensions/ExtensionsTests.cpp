/*
 * Pins down the edge behaviour of the collection, numeric, enum and version helpers: empty input,
 * indexes out of range, duplicates, inverted limits and the number of random draws. Random helpers
 * are given a counting functor in place of the global generator, which makes both their result and
 * their number of draws predictable. Most checks are plain value comparisons on local containers,
 * while the test on engine objects needs the scene fixture, because liveness matters there.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ArrayExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ArrayHelper.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/BaseExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/HashSetExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/LinkedListExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ListExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/NumericExtension.h"
#include "tests/engine/scene/SceneFixture.h"

enum class Sample { B = 2, A = 1, Negative = -1 };
// A specialization with a qualified name must be declared in a namespace that encloses the
// template, so this stands at global scope and not among the tests. The values are listed as 2,
// -1, 1, which is not the order the enum test expects, so merely copying the list would fail it.
template <>
struct BaseExtension::EnumValueList<Sample> {
    static constexpr Sample Values[] = {Sample::B, Sample::Negative, Sample::A};
};

namespace ExtensionsTests {
namespace {

// A factory that always answers its lower bound and counts its draws.
struct LowerBound {
    // A pointer, so that copies of the functor made when it is passed by value all add to the same
    // counter.
    int* draws;
    int operator()(int min, int) const {
        ++*draws;
        return min;
    }
};

TEST(ArrayExtensionTest, RandomObjectDrawsOnceOrNotAtAll) {
    int draws = 0;
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<std::string>{}, LowerBound{&draws}), "");
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<int>{7}, LowerBound{&draws}), 7);
    // A list of one still costs a draw, so this call brings the count to 2; the empty list above
    // cost none.
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<int>{4, 5, 6}, LowerBound{&draws}), 4);
    EXPECT_EQ(draws, 2);

    const std::vector<int> list{10, 11, 12, 13, 14};
    engine::Random::InitState(42);
    const int expected = list[static_cast<std::size_t>(engine::Random::Range(0, 5))];
    // Seeding again with 42 repeats the draw made for expected. The result matches only if
    // RandomObject asks the global generator for the same range from the same starting state.
    engine::Random::InitState(42);
    EXPECT_EQ(ArrayExtension::RandomObject(list), expected) << "one draw of the global generator";
}

TEST(ArrayExtensionTest, RandomObjectsTakesDistinctPositions) {
    const std::vector<int> five{1, 2, 3, 4, 5};
    // Asking for 0 still gives one element, while asking for 10 out of five is capped at five.
    EXPECT_EQ(ArrayExtension::RandomObjects(five, 0).size(), 1u);
    auto all = ArrayExtension::RandomObjects(five, 10);
    // The picks come in random order, so they are sorted before the comparison. Equality with five
    // then shows that no position was taken twice.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, five);
    EXPECT_TRUE(ArrayExtension::RandomObjects(std::vector<int>{}, 3).empty());
}

TEST(ArrayExtensionTest, ShuffleConsumesCountMinusOneDraws) {
    int draws = 0;
    std::vector<std::string> list{"a", "b", "c"};
    ArrayExtension::Shuffle(list, LowerBound{&draws});
    // With each draw answering 0, this matches swapping from the end: slot 2 with slot 0 gives c,
    // b, a, then slot 1 with slot 0 gives b, c, a. Three elements need two draws, and the single
    // element below needs none.
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(draws, 2);
    std::vector<int> one{1};
    ArrayExtension::Shuffle(one, LowerBound{&draws});
    EXPECT_EQ(draws, 2);
}

TEST(ArrayExtensionTest, ExclusiveInsertsAndDiff) {
    std::vector<int> list{1, 2};
    EXPECT_FALSE(ArrayExtension::AddExclusive(list, 2));
    // The second 3 is refused because the first has been added by then, and 1 was there from the
    // start.
    ArrayExtension::AddRangeExclusive(list, {3, 3, 1});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    // The index comes before the value. An index of -5 is pulled up to the front and 99 down to
    // the end, and a value already in the list is refused whatever the index.
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, -5, 0));
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, 99, 9));
    EXPECT_FALSE(ArrayExtension::InsertExclusive(list, 0, 9));
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 9}));
    // The difference goes both ways: first the elements of the left list missing from the right,
    // duplicates kept (1, 2, 2), then those of the right missing from the left (4). The shared 3
    // drops out.
    EXPECT_EQ(ArrayExtension::Diff(std::vector<int>{1, 2, 2, 3}, std::vector<int>{3, 4}),
              (std::vector<int>{1, 2, 2, 4}));
}

TEST(ArrayExtensionTest, FillsAndResizes) {
    std::vector<int> array(3);
    ArrayExtension::FillWith(array, [](int i) { return i * 10; });
    EXPECT_EQ(array, (std::vector<int>{0, 10, 20}));
    std::vector<std::vector<std::string>> grid(2, std::vector<std::string>(2));
    int n = 0;
    // The counter shows the visiting order: [0][0] gets 0, [1][0] gets 1, [0][1] gets 2 and [1][1]
    // gets 3.
    ArrayExtension::FillWith(grid, [&n] { return std::to_string(n++); });
    EXPECT_EQ(grid, (std::vector<std::vector<std::string>>{{"0", "2"}, {"1", "3"}}))
        << "second index outside";
    std::list<int> collection{9};
    // The old 9 does not survive: the list ends up as exactly two fives.
    ArrayExtension::InitWith(collection, 5, 2);
    EXPECT_EQ(collection, (std::list<int>{5, 5}));

    std::vector<int> three{1, 2, 3};
    // With true, a length of 3 is enough for 2 and the contents stay. With false, the result has
    // exactly 2 elements, and they are defaults, not the first two old values.
    EXPECT_EQ(ArrayExtension::EnsureLength(three, 2, true), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ArrayExtension::EnsureLength(three, 2, false), (std::vector<int>{0, 0}));
    std::vector<int> removing{1, 2, 3};
    // Index 3 equals the size, one past the last element, and leaves the contents as they were.
    EXPECT_EQ(ArrayExtension::RemoveAt(removing, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ArrayExtension::RemoveAt(removing, 1), (std::vector<int>{1, 3}));
}

class ArrayExtensionObjectsTest : public engine::testing::SceneFixture {};

TEST_F(ArrayExtensionObjectsTest, EngineObjectsCompareByIdentityAndEmptySlotsMatchAnything) {
    engine::Ref<engine::GameObject> x = Create("x");
    engine::Ref<engine::GameObject> y = Create("y");
    using Refs = std::vector<engine::Ref<engine::GameObject>>;
    // The null slot is compared with y and still counts as equal, so the two arrays match. onlyX
    // and onlyY differ because both of their slots hold live objects.
    const Refs first{nullptr, x};
    const Refs second{y, x};
    EXPECT_TRUE(ArrayExtension::ArrayEqual(&first, &second));
    const Refs onlyX{x};
    const Refs onlyY{y};
    EXPECT_FALSE(ArrayExtension::ArrayEqual(&onlyX, &onlyY));
    EXPECT_FALSE(ArrayExtension::ArrayEqual<engine::GameObject>(nullptr, &onlyY));
    EXPECT_TRUE(ArrayExtension::ArrayContains(&second, x));
    // second still holds the reference to y in slot 0, yet the search for it fails after this.
    engine::Object::DestroyImmediate(y);
    EXPECT_FALSE(ArrayExtension::ArrayContains(&second, y)) << "a destroyed value is no live object";
}

TEST(ArrayHelperTest, GrowsAndShrinksInPlace) {
    std::vector<int> array;
    Modules::General::HelperClasses::ArrayHelper::AddArrayElement(array, 4);
    Modules::General::HelperClasses::ArrayHelper::AddArrayElement(array);
    // Index 5 is past the end and is ignored. The 0 in the expected array is the default added by
    // the call without a value.
    Modules::General::HelperClasses::ArrayHelper::DeleteArrayElement(array, 5);
    EXPECT_EQ(array, (std::vector<int>{4, 0}));
    Modules::General::HelperClasses::ArrayHelper::DeleteArrayElement(array, 0);
    EXPECT_EQ(array, std::vector<int>{0});
}

TEST(ListExtensionsTest, QueueAndSafeEnds) {
    std::vector<char> list;
    for (char c : {'a', 'b', 'c'}) {
        ListExtensions::Enqueue(list, c);
    }
    EXPECT_EQ(ListExtensions::Peek(list), 'a');
    EXPECT_EQ(ListExtensions::Dequeue(list), 'a');
    EXPECT_EQ(ListExtensions::Dequeue(list), 'b');
    EXPECT_EQ(ListExtensions::Dequeue(list), 'c');
    EXPECT_THROW(ListExtensions::Dequeue(list), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(ListExtensions::Peek(list), engine::ArgumentOutOfRangeException);
    // On an empty or null list First and Last give the default value, whereas Peek and Dequeue
    // throw.
    EXPECT_EQ(ListExtensions::First(list), '\0');
    EXPECT_EQ(ListExtensions::Last<int>(nullptr), 0);
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty<int>(nullptr));
    EXPECT_EQ(ListExtensions::Last(std::vector<int>{1, 2}), 2);
}

TEST(CollectionExtensionsTest, LinkedListSetAndEnumHelpers) {
    std::list<int> linked{1};
    LinkedListExtensions::AddRangeAsLast(linked, std::vector<int>{});
    LinkedListExtensions::AddRangeAsLast(linked, std::vector<int>{2, 3});
    EXPECT_EQ(linked, (std::list<int>{1, 2, 3}));

    std::unordered_set<int> set;
    HashSetExtensions::AddRangeIfNotContains(set, std::vector<int>{5, 6, 5, 7});
    EXPECT_EQ(set.size(), 3u);
    // The set has no fixed order, so position 0 is compared with begin() and not with a number.
    // Positions 3 and -1 lie outside its three elements and give the default 0.
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, 0), *set.begin());
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, 3), 0);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, -1), 0);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear<int>(nullptr, 0), 0);

    // The expected order is 1, 2, -1: ascending as unsigned numbers, where -1 is the largest.
    EXPECT_EQ(BaseExtension::GetEnumValues<Sample>(),
              (std::vector<Sample>{Sample::A, Sample::B, Sample::Negative}));
}

TEST(NumericExtensionTest, ClampTestsMinFirst) {
    struct Case {
        int value, min, max, expected;
    };
    // The last two cases have min above max and reveal the order of the tests. 4 is below min 5
    // and gives 5, while testing max first would give 3; 6 passes the min test and is then cut to
    // max 3.
    for (const Case& c : {Case{5, 0, 255, 5}, Case{-3, 0, 255, 0}, Case{300, 0, 255, 255},
                          Case{255, 0, 255, 255}, Case{4, 5, 3, 5}, Case{6, 5, 3, 3}}) {
        EXPECT_EQ(NumericExtension::Clamp(c.value, c.min, c.max), c.expected)
            << c.value << " " << c.min << " " << c.max;
    }
}

TEST(NumericExtensionTest, CutTruncatesTowardZeroAndParityReadsTheLowBit) {
    // 1.239 becomes 123.9, then 123, then 1.23. Rounding down instead of toward zero would turn
    // the negative case into -1.24.
    EXPECT_FLOAT_EQ(NumericExtension::Cut(1.239f, 2), 1.23f);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(-1.239f, 2), -1.23f);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(7.9f, 0), 7.0f);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(3e9f, 0), -2147483648.0f);  // past the 32-bit range
    EXPECT_TRUE(NumericExtension::IsEven(-4));
    // In C++ -3 % 2 is -1, so comparing the remainder with 1 would miss negative odd numbers; the
    // lowest bit of -3 is 1.
    EXPECT_TRUE(NumericExtension::IsOdd(-3));
    EXPECT_FALSE(NumericExtension::IsOdd(0));
}

TEST(BaseExtensionTest, ToVersionParsesOrRaises) {
    EXPECT_EQ(BaseExtension::ToVersion("2.5.1").ToString(), "2.5.1");
    // A single number is not enough for a version and raises an exception instead of being padded.
    EXPECT_THROW(BaseExtension::ToVersion("2"), engine::ArgumentException);
}

}  // namespace
}  // namespace ExtensionsTests
