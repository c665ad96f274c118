/*
 * Checks 4x4 transforms built from position, rotation and scale. Matrices apply to vectors on
 * their right, so parent * child takes a point through the child first. Points pick up the
 * translation and directions do not; only MultiplyPoint also divides by w.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    // Measures the distance between the points, so errors in all three components count together.
    if ((a - b).Magnitude() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Vector3 position(5, -2, 1);
    const Quaternion rotation = Quaternion::EulerZ(90);
    const Vector3 scale(2, 3, 1);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);

    // (1, 0, 0) -> scaled (2, 0, 0) -> turned (0, 2, 0) -> moved (5, 0, 1).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({1, 0, 0}), {5, 0, 1}));
    EXPECT_TRUE(Near(m.MultiplyPoint({1, 0, 0}), {5, 0, 1}));
    // A direction is scaled and turned but not moved, so the position (5, -2, 1) has no effect.
    EXPECT_TRUE(Near(m.MultiplyVector({1, 0, 0}), {0, 2, 0}));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 1, 0}), {2, -2, 1}));
    EXPECT_TRUE(m.GetPosition().Equals(position));
    EXPECT_EQ(m(3, 3), 1.0f);
    EXPECT_TRUE(Matrix4x4::TRS({}, Quaternion::Identity(), Vector3::One()).IsIdentity());

    // A turn about all three axes with uneven scale is checked against the same steps done without
    // a matrix, which exposes a wrong order that simpler input could hide.
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Vector3 p(0.5f, 2, -1);
    EXPECT_TRUE(Near(Matrix4x4::TRS(position, q, scale).MultiplyPoint3x4(p),
                     position + q * Vector3::Scale(scale, p)));
}

TEST(Matrix4x4Test, InverseUndoesTrsAndComposition) {
    const Matrix4x4 parent = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 45), {2, 2, 2});
    const Matrix4x4 child = Matrix4x4::TRS({-4, 0.5f, 0}, Quaternion::EulerZ(-60), {0.5f, 1, 3});
    const Matrix4x4 world = parent * child;
    const Vector3 local(0.25f, -1.5f, 2);

    EXPECT_TRUE(Near(world.MultiplyPoint3x4(local), parent.MultiplyPoint3x4(child.MultiplyPoint3x4(local))));
    EXPECT_TRUE(Near(world.Inverse().MultiplyPoint3x4(world.MultiplyPoint3x4(local)), local));
    // Elements are checked one by one, because a few sample points could miss an error in the last
    // row.
    const Matrix4x4 shouldBeIdentity = world * world.Inverse();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(shouldBeIdentity(row, column), row == column ? 1.0f : 0.0f, 1e-5f);
        }
    }
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f, 1e-5f);
    // A zero scale flattens the y axis, so the determinant is 0 and no inverse exists; the zero
    // matrix is returned instead.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse() == Matrix4x4::Zero());
}

TEST(Matrix4x4Test, ProjectivePointDividesByW) {
    Matrix4x4 m = Matrix4x4::Identity();
    m.SetRow(3, {0, 0, 1, 0});  // w = z
    // Here w = z = 2, so (2, 4, 2) is halved to (1, 2, 1). MultiplyPoint3x4 ignores the last row
    // and leaves the point as it was.
    EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 2}), {1, 2, 1}));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({2, 4, 2}), {2, 4, 2}));
    EXPECT_TRUE(m.GetRow(3).Equals(Vector4(0, 0, 1, 0)));
    // The first 1 comes from the identity's diagonal, the second from the replaced row; the
    // transpose then moves that one from (3, 2) to (2, 3).
    EXPECT_TRUE(m.GetColumn(2).Equals(Vector4(0, 0, 1, 1)));
    EXPECT_EQ(m.Transpose()(2, 3), 1.0f);
}

}  // namespace
}  // namespace engine
