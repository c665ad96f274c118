/*
 * Tests rotations by what they do to angles, axes and vectors, in degrees, with right, up and
 * forward along +x, +y and +z. Most checks build a quaternion through one route and compare it
 * with a second route to the same turn, such as Euler angles against a product of axis turns, or a
 * rotated vector against a matrix. Two helpers absorb rounding: one compares turns whatever the
 * sign of the quaternion, the other compares points by distance. The tests share no state, so they
 * can run in any order.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// Same rotation: q and -q are equal.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the turns. The
    // limit 0.99999 therefore lets through differences up to about 0.5 degree: acos(0.99999) is
    // about 0.26 degree, doubled. Use a tighter check where a smaller error matters.
    const float dot = Mathf::Abs(Quaternion::Dot(a, b));
    if (dot > 0.99999f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y
           << ", " << b.z << ", " << b.w << "), |dot| " << dot;
}

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    // The tolerance bounds the length of the difference, not each component. A NaN component makes
    // the comparison false and so reports a failure.
    if ((a - b).Magnitude() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Inputs may be negative or beyond a full turn, but each axis must read back in [0, 360): -30,
// -60, -120 becomes 330, 300, 240, and 720.5 becomes 0.5.
TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-90, 0, 0}, {270, 0, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, 0, 720.5f}, {0, 0, 0.5f}},
        {{-30, -60, -120}, {330, 300, 240}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, 180, 0}, {0, 180, 0}},
        {{89, 45, 10}, {89, 45, 10}},
        {{0, 0, -0.0001f}, {0, 0, 359.9999f}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // The range needs its own checks because the wrapped difference below cannot tell 360
            // from 0. Adding 360 to a tiny negative float can round to exactly 360, which the
            // upper bound rejects.
            EXPECT_GE(e[axis], 0.0f);
            EXPECT_LT(e[axis], 360.0f);
            // The difference is taken around the circle, so 0 read where 359.9999 is expected
            // counts as 0.0001 degree, not as almost 360.
            EXPECT_NEAR(Mathf::DeltaAngle(e[axis], c.expected[axis]), 0.0f, 2e-3f)
                << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << axis << " read "
                << e[axis];
        }
    }
}

TEST(QuaternionTest, EulerRoundTripsKeepTheRotationEverywhereIncludingThePoles) {
    // Steps of 15 land exactly on x = -90 and x = 90, the two poles. Keep that property when
    // changing the step.
    for (float x = -180.0f; x <= 180.0f; x += 15.0f) {
        for (float y = -170.0f; y <= 190.0f; y += 40.0f) {
            for (float z = -350.0f; z <= 360.0f; z += 55.0f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                // The angles themselves are not compared with the input, since several triples
                // describe one turn: (120, 0, 0) is the same rotation as (60, 180, 180).
                // Rebuilding the quaternion is the fair test. ASSERT ends the test at the first
                // bad triple instead of reporting one line per combination.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q)) << x << " " << y << " " << z;
                for (int axis = 0; axis < 3; ++axis) {
                    ASSERT_GE(e[axis], 0.0f);
                    ASSERT_LT(e[axis], 360.0f);
                }
            }
        }
    }
    // At the poles only x is unique; the rest of the turn is reported in y.
    const Vector3 up = Quaternion::Euler(90, 30, 40).EulerAngles();
    // With x at 90, a z turn acts as an opposite y turn. For the rotation to be kept with z read
    // as 0, y 30 and z 40 must fold into y = -10, that is 350.
    EXPECT_NEAR(up.x, 90.0f, 1e-3f);
    EXPECT_NEAR(up.z, 0.0f, 1e-3f);
    const Vector3 down = Quaternion::Euler(-90, 30, 40).EulerAngles();
    // Here x = -90 reads as 270, and the y and z turns add up instead: 30 + 40 = 70 about y.
    EXPECT_NEAR(down.x, 270.0f, 1e-3f);
    EXPECT_NEAR(down.z, 0.0f, 1e-3f);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // In a product the right factor acts first, so z is written last and y first. Swapping factors
    // gives another rotation.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) *
                                Quaternion::AngleAxis(20, Vector3::Right()) *
                                Quaternion::AngleAxis(10, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(20, 30, 10), composed));
    // A positive z turn is counter-clockwise in the arena plane.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
    EXPECT_TRUE(Quaternion::EulerZ(37).Equals(Quaternion::Euler(0, 0, 37)));
    // -37 + 360 = 323.
    EXPECT_NEAR(Quaternion::EulerZ(-37).EulerAngles().z, 323.0f, 1e-3f);
}

TEST(QuaternionTest, AngleAxisRoundTripAndIdentity) {
    // The axis has length 2 on purpose: it must be normalized on the way in, so it reads back as
    // the unit forward axis.
    const Quaternion q = Quaternion::AngleAxis(120, Vector3(0, 0, 2));
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Forward()));

    // A zero turn has no axis of its own. The result is fixed as angle 0 about the right axis, so
    // callers get a usable unit vector and no NaN.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(axis.Equals(Vector3::Right()));
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::Zero()).Equals(Quaternion::Identity()));

    // The turn of a rotation difference, as speed meters read it.
    const Quaternion delta = Quaternion::EulerZ(50) * Quaternion::Inverse(Quaternion::EulerZ(20));
    delta.ToAngleAxis(angle, axis);
    // Multiplying by axis.z keeps the sign of a turn about z, which the angle alone would lose.
    EXPECT_NEAR(angle * axis.z, 30.0f, 1e-3f);
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // Lengths differ between the pairs, so only directions may count. The last three pairs are
    // opposite vectors: their cross product is zero and gives no turn axis, so this case needs an
    // axis from elsewhere.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{1, 0, 0}, {1, 1, 0}},  {{0, 1, 0}, {0, 0, 5}},  {{1, 2, 3}, {-3, 1, 0}},
        {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -1, 0}}, {{0, 0, 1}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()))
            << c.to.x << " " << c.to.y << " " << c.to.z;
        // Landing on the target is not enough. A half turn about (1, 1, 0) also carries right onto
        // up, but turns 180 degrees where 90 suffice.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    // Turning the right axis onto the left stays in the arena plane (a half turn about z).
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Up(), Vector3::Down()));
    EXPECT_TRUE(
        Quaternion::FromToRotation(Vector3::Up(), Vector3::Up() * 3.0f).Equals(Quaternion::Identity()));
}

TEST(QuaternionTest, LookRotationPointsForwardWithTheUpHint) {
    // Without a second argument the up hint is +y, as the two checks below show.
    const Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 0));
    EXPECT_TRUE(Near(q * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(q * Vector3::Up(), Vector3::Up()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0)));

    // Facing the screen with "up" = d turned by +90 degrees puts the right axis along d.
    const Vector3 d = Vector3(3, 4, 0).Normalized();
    const Quaternion frame = Quaternion::LookRotation(Vector3::Forward(), Vector3(-d.y, d.x, 0));
    EXPECT_TRUE(Near(frame * Vector3::Right(), d));

    // Forward along the screen with +z as up.
    const Quaternion aim = Quaternion::LookRotation(Vector3(0, 1, 0), Vector3::Forward());
    EXPECT_TRUE(Near(aim * Vector3::Forward(), Vector3::Up()));
    EXPECT_TRUE(Near(aim * Vector3::Up(), Vector3::Forward()));

    // A zero direction has nothing to face, so the result is the identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()).Equals(Quaternion::Identity()));
    // Up parallel to forward still points forward.
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
}

TEST(QuaternionTest, SlerpAndNlerpEndpointsAndMidpoints) {
    // The two turns are 90 degrees apart, so t = 0.25 means 10 + 22.5 = 32.5 degrees, and the
    // unclamped t = 2 means 10 + 180 = 190.
    const Quaternion a = Quaternion::EulerZ(10);
    const Quaternion b = Quaternion::EulerZ(100);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3), b));  // clamped
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::EulerZ(55)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::EulerZ(32.5f)));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::EulerZ(190)));
    // The shorter arc, whichever sign the target has.
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::EulerZ(55)));
    // The short way from 350 to 10 passes through 0; averaging the angles would give 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::EulerZ(350), Quaternion::EulerZ(10), 0.5f),
                             Quaternion::Identity()));

    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::EulerZ(55)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1), a));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negated, 1), b));
    const Quaternion n = Quaternion::Lerp(a, b, 0.3f);
    // Blending components shortens the quaternion: unnormalized, the squared length at t = 0.3
    // would be 0.49 + 0.09 + 0.42 * cos(45 deg), about 0.88. A result of 1 shows it is normalized.
    EXPECT_NEAR(Quaternion::Dot(n, n), 1.0f, 1e-6f);
}

TEST(QuaternionTest, RotateTowardsStepsAndSnapsWhenAlmostEqual) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::EulerZ(90);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::EulerZ(30)));
    // A step of 120 exceeds the 90 degrees left, so it stops on the target.
    EXPECT_TRUE(Quaternion::RotateTowards(from, to, 120) == to);
    // A negative step turns away from the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, -30), Quaternion::EulerZ(-30)));

    // 0.1 degree apart: |dot| = cos(0.05 deg) > 0.999999, so the target is taken as is.
    const Quaternion close = Quaternion::EulerZ(0.1f);
    EXPECT_EQ(Quaternion::Angle(from, close), 0.0f);
    // The allowed step is a tenth of the distance, yet the target is returned whole.
    EXPECT_TRUE(Quaternion::RotateTowards(from, close, 0.01f).Equals(close));
    // 0.2 degree apart: still a real step.
    const Quaternion apart = Quaternion::EulerZ(0.2f);
    // |dot| is cos(0.1 deg), about 0.9999985, just under the limit. The bound is loose because the
    // arc cosine of a float this close to 1 is coarse.
    EXPECT_GT(Quaternion::Angle(from, apart), 0.1f);
    EXPECT_FALSE(Quaternion::RotateTowards(from, apart, 0.05f).Equals(apart));
}

TEST(QuaternionTest, ProductInverseAndVectorRotation) {
    const Quaternion q = Quaternion::Euler(30, -40, 75);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));
    const Quaternion r = Quaternion::Euler(-10, 5, 20);
    const Vector3 v(0.3f, -2, 7);
    // Rotating by a product equals rotating by the right factor first, then by the left.
    EXPECT_TRUE(Near((q * r) * v, q * (r * v)));
    EXPECT_TRUE(Near(q * v, Matrix4x4::Rotate(q).MultiplyVector(v)));
    // Operator == compares rotations, so a quaternion equals its negation.
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_FALSE(q == r);

    // Raw component writes, as aiming code keeps only the z and w of a look rotation.
    Quaternion raw;
    // Component writes do not renormalize: z keeps its value after w is overwritten through index
    // 3.
    raw.Set(0, 0, q.z, q.w);
    raw[3] = 0.5f;
    EXPECT_EQ(raw.z, q.z);
    EXPECT_EQ(raw.w, 0.5f);
}

}  // namespace
}  // namespace engine
