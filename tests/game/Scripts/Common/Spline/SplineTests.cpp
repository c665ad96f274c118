#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "game/Scripts/Common/Spline/BezierUtils.h"
#include "game/Scripts/Common/Spline/Spline.h"
#include "game/Scripts/Common/Spline/VectorUtils.h"

namespace {

using Common::Spline::BezierUtils;
using Common::Spline::Spline;
using Common::Spline::VectorUtils;
using engine::Vector3;

Spline Arch() {
    return Spline({0, 0, 5}, {0, 1, -3}, {1, 1, 2}, {1, 0, 9});
}

void ExpectRoots(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "root " << i;
    }
}

TEST(Spline, PointsTangentsAndSplitting) {
    const Spline arch = Arch();
    EXPECT_EQ(arch.Evaluate(0.0f), engine::Vector2(0, 0));
    EXPECT_EQ(arch.Evaluate(1.0f), engine::Vector2(1, 0));
    EXPECT_EQ(arch.Evaluate(0.5f), engine::Vector2(0.5f, 0.75f));
    EXPECT_EQ(arch.EvaluateTangent(0.0f), Vector3(0, 1, -8).Normalized());

    const Spline still({2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0});
    EXPECT_EQ(still.EvaluateTangent(0.3f), Vector3::Zero());

    const auto halves = Spline({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}).SplitAt(0.5f);
    EXPECT_EQ(halves[0].p3, Vector3(0.5f, 0.75f, 0));
    EXPECT_EQ(halves[1].p0, Vector3(0.5f, 0.75f, 0));
    EXPECT_EQ(halves[0].p1, Vector3(0, 0.5f, 0));
    EXPECT_EQ(halves[1].p2, Vector3(1, 0.5f, 0));
    // Each half retraces its part of the whole.
    EXPECT_EQ(halves[1].Evaluate(0.5f), Spline({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}).Evaluate(0.75f));
}

TEST(Spline, ParametersForACoordinate) {
    // Three crossings.
    ExpectRoots(Spline({0, 0, 0}, {0, 2, 0}, {0, -1, 0}, {0, 1, 0}).EvaluateAtY(0.5f),
                {0.8873f, 0.1127f, 0.5f});
    // Crossings at 1/4, 1/2 and 3/4 in exact binary arithmetic: the depressed cubic's q is exactly 0,
    // and its middle root must not be lost.
    ExpectRoots(
        Spline({0, -0.28125f, 0}, {0, 0.40625f, 0}, {0, -0.40625f, 0}, {0, 0.28125f, 0}).EvaluateAtY(0.0f),
        {0.75f, 0.25f, 0.5f});
    // x runs evenly from 0 to 3: the cubic and quadratic terms vanish, the linear one remains.
    const Spline even({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
    ExpectRoots(even.EvaluateAtX(1.5f), {0.5f});
    ExpectRoots(even.EvaluateAtX(0.0f), {0.0f});
    ExpectRoots(even.EvaluateAtX(3.0f), {1.0f});
    EXPECT_TRUE(even.EvaluateAtX(3.5f).empty());
    // A quadratic profile: the arch's y is 3t(1 - t), so y = 0.5 is met twice.
    ExpectRoots(Arch().EvaluateAtY(0.5f), {0.2113f, 0.7887f});
    EXPECT_TRUE(Arch().EvaluateAtY(0.8f).empty());
    // One real root.
    ExpectRoots(Arch().EvaluateAtX(0.5f), {0.5f});
}

TEST(Spline, CubicSolverFindsEveryRealRoot) {
    // (t - 1)(t - 2)(t - 3), and a double root: (t - 1)^2 (t + 2).
    auto sorted = [](std::vector<float> roots) {
        std::sort(roots.begin(), roots.end());
        return roots;
    };
    ExpectRoots(sorted(Spline::SolveQubic(1, -6, 11, -6)), {1, 2, 3});
    ExpectRoots(sorted(Spline::SolveQubic(1, 0, -3, 2)), {-2, 1});
    ExpectRoots(Spline::SolveQubic(0, 0, 2, -1), {0.5f});
    EXPECT_TRUE(Spline::SolveQubic(0, 0, 0, 1).empty());
    EXPECT_FLOAT_EQ(Spline::Crt(-8.0f), -2.0f);
}

TEST(BezierUtils, SmoothPathThroughPoints) {
    std::optional<std::vector<Vector3>> path;
    ASSERT_TRUE(BezierUtils::CalculateComplicatedBezier({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, path, 3));
    ASSERT_TRUE(path.has_value());
    const float xs[] = {0.0f, 0.037037f, 0.296296f, 1.0f, 1.703704f, 1.962963f};
    ASSERT_EQ(path->size(), 6U);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR((*path)[i].x, xs[i], 1e-5f) << i;
        EXPECT_EQ((*path)[i].y, 0.0f);
    }

    // A corner: the joint's handles lie along the bisector of the two directions, one unit long.
    ASSERT_TRUE(BezierUtils::CalculateComplicatedBezier({{0, 0, 4}, {2, 0, 4}, {2, 2, 4}}, path, 4));
    EXPECT_EQ(path->size(), 8U);
    EXPECT_EQ((*path)[4], Vector3(2, 0, 0));  // z dropped
    EXPECT_NEAR((*path)[3].y, 3.0f * 0.5625f * 0.25f * -0.70710677f, 1e-5f);

    // A repeated point contributes no direction; the joint's tangent comes from the other side.
    ASSERT_TRUE(BezierUtils::CalculateComplicatedBezier({{0, 0, 0}, {0, 0, 0}, {0, 3, 0}}, path, 2));
    EXPECT_EQ(path->size(), 4U);
    EXPECT_NEAR((*path)[1].y, -0.375f, 1e-5f);
    EXPECT_NEAR((*path)[3].y, 1.875f, 1e-5f);

    ASSERT_TRUE(BezierUtils::CalculateComplicatedBezier({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, path, 0));
    EXPECT_TRUE(path->empty());
    EXPECT_FALSE(BezierUtils::CalculateComplicatedBezier({{0, 0, 0}, {1, 0, 0}}, path, 3));
    EXPECT_FALSE(path.has_value());
}

TEST(VectorUtils, QuadraticPointClampsT) {
    const Vector3 a(0, 0, 0), b(1, 2, 0), c(2, 0, 1);
    EXPECT_EQ(VectorUtils::GetPointOnSpline(a, b, c, 0.5f), Vector3(1, 1, 0.25f));
    EXPECT_EQ(VectorUtils::GetPointOnSpline(a, b, c, 2.0f), c);
    EXPECT_EQ(VectorUtils::GetPointOnSpline(a, b, c, -1.0f), a);
}

}  // namespace
