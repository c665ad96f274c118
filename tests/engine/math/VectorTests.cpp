/*
 * Checks the float and integer vector types, with most cases placed just on either side of a
 * limit: the shortest length that can be normalized, the tolerance of operator ==, and the
 * shortest vectors that still have an angle. Since == is tolerant and Equals is exact, the choice
 * between them states how precise a result must be. The remaining tests cover products, movement,
 * conversions and index checks.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(VectorTest, NormalizeGivesZeroAtOrBelowTheThreshold) {
    EXPECT_TRUE(Vector3(1e-5f, 0.0f, 0.0f).Normalized().Equals(Vector3::Zero()));
    EXPECT_TRUE(Vector2(0.0f, 1e-5f).Normalized().Equals(Vector2::Zero()));
    EXPECT_TRUE(Vector4(1e-5f, 0.0f).Normalized().Equals(Vector4::Zero()));
    // Just above the limit of 1e-5 the vector is normalized to full length, with no gradual fade
    // towards zero.
    EXPECT_NEAR(Vector3(1.2e-5f, 0.0f, 0.0f).Normalized().x, 1.0f, 1e-6f);
    EXPECT_NEAR(Vector2(0.0f, -1.2e-5f).Normalized().y, -1.0f, 1e-6f);
    EXPECT_NEAR(Vector3(3.0f, 4.0f, 12.0f).Normalized().Magnitude(), 1.0f, 1e-6f);

    Vector2 v(3.0f, 4.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
}

TEST(VectorTest, EqualityUsesTheSquaredToleranceAndEqualsIsExact) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    // The squared distance is compared with 1e-10: 9e-6 squared is 8.1e-11 and passes, 1.1e-5
    // squared is 1.21e-10 and does not.
    EXPECT_TRUE(a == Vector3(1.0f + 9e-6f, 2.0f, 3.0f));
    EXPECT_FALSE(a == Vector3(1.0f + 1.1e-5f, 2.0f, 3.0f));
    EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.0f + 1.1e-5f));
    EXPECT_FALSE(a.Equals(Vector3(1.0f + 9e-6f, 2.0f, 3.0f)));
    EXPECT_TRUE(Vector2(0.0f, 0.0f) == Vector2(7e-6f, 7e-6f));  // 9.8e-11 < 1e-10
    // Both components count together: 2 * 7.1e-6 squared is about 1.008e-10, just too much.
    EXPECT_FALSE(Vector2(0.0f, 0.0f) == Vector2(7.1e-6f, 7.1e-6f));
}

TEST(VectorTest, AngleIsZeroForDegenerateInputAndClampsTheCosine) {
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2(1e-8f, 0.0f), Vector2(0.0f, 1e-8f)), 0.0f);  // product 1e-16
    // Here the product of the lengths is 1e-14, which is large enough for a real angle.
    EXPECT_NEAR(Vector2::Angle(Vector2(1e-7f, 0.0f), Vector2(0.0f, 1e-7f)), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Up()), 90.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1.0f, 1.0f, 0.0f), Vector3::Right()), 45.0f, 1e-4f);
    const Vector3 v(0.1f, 0.7f, 0.3f);
    // The tolerance is wide because the arc cosine is steep near 1: a cosine one float step below
    // 1 already reads as about 0.02 degree.
    EXPECT_NEAR(Vector3::Angle(v * 3.0f, v), 0.0f, 0.05f);  // rounding may push the cosine above 1: no NaN
    EXPECT_NEAR(Vector3::Angle(v, -v), 180.0f, 1e-3f);
}

TEST(VectorTest, SignedAngleIsPositiveCounterClockwise) {
    struct Case {
        Vector2 from, to;
        float expected;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90.0f},  {{1, 0}, {0, -1}, -90.0f},
        {{0, 1}, {1, 0}, -90.0f}, {{1, 0}, {-1, 0}, 180.0f},  // a zero cross product counts as positive
        {{1, 0}, {1, 1}, 45.0f},  {{0, 0}, {1, 1}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.expected, 1e-4f) << c.from.x << "," << c.from.y;
    }
    // In 3D the axis decides the sign: seen along the opposite axis, the same turn is negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Up(), Vector3::Forward()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Up(), Vector3::Back()), -90.0f, 1e-4f);
}

TEST(VectorTest, ProductsAndReflection) {
    EXPECT_TRUE(Vector3::Cross(Vector3::Right(), Vector3::Up()).Equals(Vector3::Forward()));
    EXPECT_TRUE(Vector3::Cross(Vector3::Up(), Vector3::Right()).Equals(Vector3::Back()));
    EXPECT_EQ(Vector2::Cross({1, 0}, {0, 1}), 1.0f);
    // 2 * 5 - 3 * 4 = -2; the 2D cross product is the z component of the 3D one.
    EXPECT_EQ(Vector2::Cross({2, 3}, {4, 5}), -2.0f);
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_TRUE(Vector2::Reflect({1, -1}, {0, 1}).Equals(Vector2(1, 1)));
    EXPECT_TRUE(Vector3::Reflect({1, -2, 0}, {0, 1, 0}).Equals(Vector3(1, 2, 0)));
    EXPECT_TRUE(Vector2::Perpendicular({1, 0}).Equals(Vector2(0, 1)));
    // The vector projected onto need not have unit length: 15 / 25 * (0, 5, 0) = (0, 3, 0).
    EXPECT_TRUE(Vector3::Project({2, 3, 0}, {0, 5, 0}).Equals(Vector3(0, 3, 0)));
    // A zero target gives zero instead of a division by zero.
    EXPECT_TRUE(Vector3::Project({2, 3, 0}, Vector3::Zero()).Equals(Vector3::Zero()));
}

TEST(VectorTest, LerpAndMoveTowards) {
    const Vector3 a(0, 0, 0), b(10, -10, 4);
    EXPECT_TRUE(Vector3::Lerp(a, b, 0.5f).Equals(Vector3(5, -5, 2)));
    EXPECT_TRUE(Vector3::Lerp(a, b, 2.0f).Equals(b));
    // The unclamped form extrapolates past the end, the clamped one above stops at b.
    EXPECT_TRUE(Vector3::LerpUnclamped(a, b, 2.0f).Equals(Vector3(20, -20, 8)));
    EXPECT_TRUE(Vector2::Lerp({0, 0}, {2, 2}, -1.0f).Equals(Vector2(0, 0)));

    // The distance is 5, so a step of 2.5 covers half of it.
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f) == Vector2(1.5f, 2.0f));
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {3, 4}, 5.0f).Equals(Vector2(3, 4)));  // lands exactly
    // Start and target coincide, so there is no direction to normalize; the point must stay put.
    EXPECT_TRUE(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1.0f).Equals(Vector3(1, 1, 1)));
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3.0f) == Vector3(0, 0, 3));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_TRUE(Vector3::ClampMagnitude({0, 10, 0}, 2.0f) == Vector3(0, 2, 0));
}

TEST(VectorTest, SmoothDampReachesTheTargetWithoutOvershoot) {
    Vector3 position(0, 0, 0);
    // The velocity is carried from call to call by reference. It must start at zero and belong to
    // one motion, hence the separate v2 below.
    Vector3 velocity;
    const Vector3 target(0, 0.5f, 0);
    for (int frame = 0; frame < 200; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // Checked in every frame, because an overshoot that swings back would not show in the
        // final position.
        ASSERT_LE(position.y, target.y);
    }
    // 200 frames at 1/60 s are about 3.3 s, some eleven smoothing times, enough to come within the
    // tolerance of ==.
    EXPECT_TRUE(position == target);
    Vector2 p2(4, 0), v2;
    for (int frame = 0; frame < 200; ++frame) {
        p2 = Vector2::SmoothDamp(p2, {0, 0}, v2, 0.2f, Mathf::Infinity, 0.02f);
        ASSERT_GE(p2.x, 0.0f);
    }
    EXPECT_TRUE(p2 == Vector2(0, 0));
}

TEST(VectorTest, ConversionsAndIndexing) {
    // Going to 3D fills z with 0; going back to 2D drops z.
    const Vector3 fromPlane = Vector2(1, 2);
    EXPECT_TRUE(fromPlane.Equals(Vector3(1, 2, 0)));
    const Vector2 dropped = Vector3(1, 2, 3);
    EXPECT_TRUE(dropped.Equals(Vector2(1, 2)));
    EXPECT_TRUE(static_cast<Vector3>(Vector4(1, 2, 3, 4)).Equals(Vector3(1, 2, 3)));

    Vector3 v(1, 2, 3);
    v[2] = 9;
    EXPECT_EQ(v[2], 9.0f);
    // Both ends are checked: the first index past the last component and a negative one.
    EXPECT_THROW(v[3], IndexOutOfRangeException);
    EXPECT_THROW(Vector2()[-1], IndexOutOfRangeException);
    EXPECT_THROW(Vector4()[4], IndexOutOfRangeException);
}

TEST(VectorTest, IntegerVector) {
    const Vector2Int a(3, 4);
    EXPECT_EQ(a + Vector2Int(1, 1), Vector2Int(4, 5));
    EXPECT_EQ(a * 2, Vector2Int(6, 8));
    EXPECT_EQ(a.SqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(a.Magnitude(), 5.0f);
    // Halves round to the even neighbour: 2.5 gives 2 and -1.5 gives -2.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.5f}), Vector2Int(2, -2));
    // Flooring goes towards minus infinity, so -0.5 gives -1, where a plain integer cast would
    // give 0.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.9f}), Vector2Int(-1, 1));
    EXPECT_NE(a, Vector2Int(4, 3));
}

}  // namespace
}  // namespace engine
