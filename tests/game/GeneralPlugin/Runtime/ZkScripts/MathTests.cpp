/*
 * Pins down the numeric helpers with inputs whose results can be worked out by hand: Bezier points
 * and curves, cubic and quartic roots, random picks without near repeats, and integer vectors with
 * their text form. The checks also fix conventions that callers can depend on, such as which curve
 * samples are returned, the order of roots and what unreadable text turns into. The tests share no
 * fixture; the random one sets its own seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Bezier.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/CubicFunction.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/QuadraticFunction.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/StackRandomizer.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Vector2i.h"

namespace {

using engine::Vector3;
using Modules::General::HelperClasses::Bezier;

// The size assertion leaves this helper early, which keeps the loop from indexing past a shorter
// result. It does not end the calling test.
void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "point " << i;
    }
}

// A curve of n samples takes t = 1/n, 2/n up to 1, so the start is left out and the end is
// included; n = 0 gives an empty list. At t = 0.5 the quadratic weights are 1/4, 1/2, 1/4, giving
// y = 4 / 2 = 2, and the cubic ones 1/8, 3/8, 3/8, 1/8, giving y = 3.
TEST(Bezier, PointsAndSampledCurves) {
    const Vector3 start(0, 0, 0), end(4, 0, 0), pivot(2, 4, 0);
    EXPECT_EQ(Bezier::GetLinearPoint(start, end, 0.25f), Vector3(1, 0, 0));
    EXPECT_EQ(Bezier::GetQuadraticPoint(start, end, pivot, 0.5f), Vector3(2, 2, 0));
    EXPECT_EQ(Bezier::GetCubicPoint(start, end, {0, 4, 0}, {4, 4, 0}, 0.5f), Vector3(2, 3, 0));
    ExpectPoints(Bezier::GetLinearCurve(start, end, 4), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    ExpectPoints(Bezier::GetQuadraticCurve(start, end, pivot, 2), {{2, 2, 0}, {4, 0, 0}});
    EXPECT_TRUE(Bezier::GetLinearCurve(start, end, 0).empty());
    // Coinciding pivots are the quadratic curve through that pivot.
    ExpectPoints(Bezier::GetCubicCurve(start, end, pivot, pivot, 5),
                 Bezier::GetQuadraticCurve(start, end, pivot, 5));
    // Equal pivots are a special case: a plain cubic with both at y = 4 would reach 3 halfway, not
    // the quadratic's 2. With pivots at 4 and 4.1 the cubic formula applies and gives 3/8 * 8.1 =
    // 3.0375.
    EXPECT_NE(Bezier::GetCubicCurve(start, end, pivot, {2, 4.1f, 0}, 2)[0],
              Bezier::GetQuadraticCurve(start, end, pivot, 2)[0]);
}

TEST(Bezier, CurvinessBendsByHalfTheChord) {
    // To the right of the way from start to end for a positive curviness: pivot (5, -5).
    ExpectPoints(Bezier::GetQuadraticCurve({0, 0, 0}, {10, 0, 0}, 1.0f, 2),
                 Bezier::GetQuadraticCurve({0, 0, 0}, {10, 0, 0}, Vector3(5, -5, 0), 2));
    ExpectPoints(Bezier::GetQuadraticCurve({0, 0, 0}, {10, 0, 0}, -0.5f, 1), {{10, 0, 0}});
    // The pivot lies 0.5 * 10 / 2 = 2.5 to the left of the chord's middle, and a quadratic curve
    // reaches half of that at t = 0.5.
    EXPECT_EQ(Bezier::GetQuadraticCurve({0, 0, 0}, {10, 0, 0}, -0.5f, 2)[0].y, 1.25f);
    ExpectPoints(Bezier::GetQuadraticCurve({0, 0, 0}, {10, 0, 0}, 0.0f, 3),
                 Bezier::GetLinearCurve({0, 0, 0}, {10, 0, 0}, 3));
}

// The first polynomial is (x - 1)(x - 2)(x - 3), and its roots come back as 1, 3, 2, so callers
// needing ascending order must sort. A single real root gives a list of one.
TEST(CubicFunction, RealRootsInTheSolversOrder) {
    const std::vector<float> three = CubicFunction::Solutions(1, -6, 11, -6);
    ASSERT_EQ(three.size(), 3U);
    EXPECT_NEAR(three[0], 1.0f, 1e-4f);
    EXPECT_NEAR(three[1], 3.0f, 1e-4f);
    EXPECT_NEAR(three[2], 2.0f, 1e-4f);
    const std::vector<float> one = CubicFunction::Solutions(2, 0, 0, -16);  // x^3 = 8
    ASSERT_EQ(one.size(), 1U);
    EXPECT_NEAR(one[0], 2.0f, 1e-5f);
    // A zero leading coefficient is not solved as a quadratic: whatever comes back is NaN or
    // infinite.
    for (float root : CubicFunction::Solutions(0, 1, 1, 1)) {
        EXPECT_FALSE(std::isfinite(root));
    }
}

// The leading argument does not affect the result: passing 7 still gives the roots of the
// polynomial with leading coefficient 1. The first two cases sort the roots because their order is
// not part of the check.
TEST(QuadraticFunction, FourRootsOfAMonicQuartic) {
    auto sorted = [](std::vector<float> roots) {
        std::sort(roots.begin(), roots.end());
        return roots;
    };
    auto expectNear = [](const std::vector<float>& roots, const std::vector<float>& expected) {
        ASSERT_EQ(roots.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(roots[i], expected[i], 2e-3f) << i;
        }
    };
    // (x - 1)(x - 2)(x - 3)(x - 5), through the cubic resolvent.
    expectNear(sorted(QuadraticFunction::Solutions(7, -11, 41, -61, 30)), {1, 2, 3, 5});
    // (x - 1)(x - 2)(x - 3)(x - 4) has q = 0 with b = -10: biquadratic after the shift by b/4.
    expectNear(sorted(QuadraticFunction::Solutions(1, -10, 35, -50, 24)), {1, 2, 3, 4});
    // Biquadratic (q = 0): (x^2 - 1)(x^2 - 4), in the order +2, -2, +1, -1.
    const std::vector<float> biquadratic = QuadraticFunction::Solutions(1, 0, -5, 0, 4);
    // With y = x^2 the equation y^2 - 5y + 4 = 0 gives y = (5 ± 3) / 2, so 4 comes before 1, and
    // each contributes its positive root first.
    EXPECT_EQ(biquadratic, (std::vector<float>{2, -2, 1, -1}));
    // x^4 + 1 has no real root: four NaNs.
    for (float root : QuadraticFunction::Solutions(1, 0, 0, 0, 1)) {
        EXPECT_TRUE(std::isnan(root));
    }
}

TEST(StackRandomizer, NeverRepeatsWithinTheStack) {
    engine::Random::InitState(7);
    // A memory of 3 or more would leave no value to draw from 3, hence the cap at count - 1.
    StackRandomizer three(3, 5);  // capped to 2: each pick is the one value not among the last two
    EXPECT_EQ(three.StackSize(), 2);
    std::vector<int> picks;
    for (int i = 0; i < 30; ++i) {
        picks.push_back(three.GetRandomIndex());
    }
    for (std::size_t i = 2; i < picks.size(); ++i) {
        EXPECT_EQ(std::set<int>({picks[i - 2], picks[i - 1], picks[i]}).size(), 3U) << i;
    }
    // Here the arguments are first value, count and memory: 10 to 13, barring just the previous
    // pick. The initial previous of -1 lies outside that range, so the first comparison passes.
    StackRandomizer offset(10, 4, 1);
    std::set<int> seen;
    int previous = -1;
    for (int i = 0; i < 200; ++i) {
        const int pick = offset.GetRandomIndex();
        EXPECT_NE(pick, previous);
        previous = pick;
        seen.insert(pick);
    }
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12, 13}));
    // An empty range can be constructed; it is the draw that throws.
    StackRandomizer none(0, 0);
    EXPECT_THROW(none.GetRandomIndex(), engine::ArgumentOutOfRangeException);
}

TEST(Vector2i, ArithmeticTextAndParsing) {
    EXPECT_EQ(Vector2i::Distance({1, 2}, {4, -2}), 7);
    EXPECT_EQ(Vector2i(1, 2) + Vector2i::left(), Vector2i(0, 2));
    EXPECT_EQ(Vector2i(3, -4).ToString(), "3  -4");
    EXPECT_EQ(Vector2i(3, -4).ConvertToV3(), Vector3(3, -4, 0));
    EXPECT_EQ(Vector2i(5, 3).GetHashCode(), 6);
    EXPECT_TRUE(Vector2i(1, 1).Equals(std::any(Vector2i::one())));
    EXPECT_FALSE(Vector2i(1, 1).Equals(std::any(1)));
    // Text must split into exactly two parts, with extra spaces ignored, or the result is (0, 0).
    // A part that is not a number becomes 0 by itself, so "x 5" keeps its 5. The smallest int is
    // written as a subtraction because 2147483648 does not fit an int literal.
    const std::pair<const char*, Vector2i> texts[] = {
        {"3 -4", {3, -4}},  {"3  -4", {3, -4}},
        {"  7 8 ", {7, 8}}, {"3", {0, 0}},
        {"1 2 3", {0, 0}},  {"", {0, 0}},
        {"x 5", {0, 5}},    {"2147483647 -2147483648", {2147483647, -2147483647 - 1}},
    };
    for (const auto& [text, expected] : texts) {
        EXPECT_EQ(Vector2i(std::string_view(text)), expected) << text;
    }
    EXPECT_EQ(Vector2i(Vector2i(-12, 9).ToString()), Vector2i(-12, 9));
}

}  // namespace
