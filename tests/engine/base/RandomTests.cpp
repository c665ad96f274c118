/*
 * Checks the shared random source and the separately seeded generator objects through their
 * bounds, repeatability and independence. A fixed seed comes before each group of draws, so a pass
 * or failure repeats from run to run. The global source accepts reversed bounds, whereas the
 * seeded objects reject them with an exception.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/Exceptions.h"
#include "engine/base/RandomGenerator.h"

namespace engine {
namespace {

TEST(Random, RangesKeepTheirBounds) {
    Random::InitState(7);
    std::set<int> ints;
    bool sawZero = false;
    bool sawOne = false;
    for (int i = 0; i < 20000; ++i) {
        // Integer ranges leave out the upper bound and float ranges may return it, which is why
        // the float check below uses LE.
        ints.insert(Random::Range(-2, 3));
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));  // max excluded, every other value drawn
    // Both ends of the [0, 1] draw are reachable (each has odds 2^-24; the sequence is fixed by the seed).
    RandomGenerator g(1);
    // Each end turns up about once in 16.8 million draws, so the cap leaves ample room, and the
    // loop stops as soon as both have been seen.
    for (long i = 0; i < 400'000'000L && !(sawZero && sawOne); ++i) {
        const float v = g.NextFloatInclusive();
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero && sawOne);

    // An empty range returns its bound instead of failing.
    EXPECT_EQ(Random::Range(4, 4), 4);
    for (int i = 0; i < 100; ++i) {
        const int r = Random::Range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(r, 2);
        ASSERT_LE(r, 5);
    }
    // With a width of one at the lowest int, the minimum is the sole legal result; this guards the
    // arithmetic at the edge of the type.
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
              std::numeric_limits<int>::min());
}

TEST(Random, ReseedingRepeatsEveryLaterDraw) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 8; ++i) {
            // Integer and float draws alternate, so reseeding has to restore the state behind both
            // kinds.
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Value());
        }
        return values;
    };
    Random::InitState(123);
    const auto first = draw();
    Random::InitState(123);
    EXPECT_EQ(draw(), first);
    Random::InitState(124);
    EXPECT_NE(draw(), first);
}

TEST(RandomGenerator, SeededObjectsAreIndependentAndReproducible) {
    RandomGenerator a(0);
    RandomGenerator b(0);
    // Seeding the global source after a and b exist must not alter their sequences either.
    Random::InitState(1);
    for (int i = 0; i < 50; ++i) {
        const int x = a.Next(10);
        Random::Range(0, 10);  // the global generator does not disturb seeded objects
        ASSERT_EQ(x, b.Next(10));
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 10);
        const double d = a.NextDouble();
        ASSERT_EQ(d, b.NextDouble());
        ASSERT_LT(d, 1.0);
    }
    // A negative or reversed bound throws here, but equal bounds are legal and return the bound.
    EXPECT_THROW(a.Next(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(a.Next(3, 2), ArgumentOutOfRangeException);
    EXPECT_EQ(a.Next(5, 5), 5);
}

}  // namespace
}  // namespace engine
