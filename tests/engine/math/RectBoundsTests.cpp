/*
 * Checks 2D rectangles and 3D boxes with small tables and hand-computed edges. The two types treat
 * borders differently: a rectangle excludes its maximum edges and does not overlap a neighbour it
 * merely touches, while a box includes its faces in both checks. The setter and growth tests run
 * in sequence on one object, so each expected value depends on the calls above it.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(RectTest, ContainsIncludesMinimumEdgesOnly) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},       {{9.99f, 4.99f}, true}, {{10, 2}, false}, {{5, 5}, false},
        {{-0.01f, 2}, false}, {{5, 2.5f}, true},      {{5, -1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // A negative size spans backwards, here x from 10 down to 0 and y from 5 down to 0. Such a
    // rectangle contains nothing unless the second argument allows inversion.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains({5, 2}));
    EXPECT_TRUE(inverted.Contains({5, 2}, true));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true}, {{10, 0, 5, 5}, false},  // touching edge
        {{2, 2, 1, 1}, true},   {{-5, -5, 30, 30}, true}, {{0, 11, 5, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
        // Overlap must not depend on which rectangle asks.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
    // This one covers 5 to 15 on both axes once inversion is allowed.
    EXPECT_FALSE(r.Overlaps({15, 15, -10, -10}));
    EXPECT_TRUE(r.Overlaps({15, 15, -10, -10}, true));
}

TEST(RectTest, EdgesCentreAndSetters) {
    Rect r = Rect::MinMaxRect(1, 2, 5, 8);
    EXPECT_EQ(r, Rect(1, 2, 4, 6));
    EXPECT_TRUE(r.Center().Equals(Vector2(3, 5)));
    EXPECT_TRUE(r.Max().Equals(Vector2(5, 8)));
    // Moving the centre keeps the size: 4 by 6 around the origin starts at (-2, -3).
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-2, -3, 4, 6));
    r.SetXMin(0);  // the right edge stays
    // The right edge was -2 + 4 = 2, so moving the left edge to 0 halves the width.
    EXPECT_EQ(r.XMax(), 2.0f);
    EXPECT_EQ(r.width, 2.0f);
    r.SetYMax(10);
    // The bottom edge stays at -3, so the height is 10 + 3.
    EXPECT_EQ(r.height, 13.0f);
}

TEST(BoundsTest, ContainsAndIntersectsIncludeTheFaces) {
    // The second argument is the full size; extents hold half of it.
    const Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_TRUE(b.extents.Equals(Vector3(1, 2, 3)));
    EXPECT_TRUE(b.Size().Equals(Vector3(2, 4, 6)));
    EXPECT_TRUE(b.Min().Equals(Vector3(-1, -2, -3)));
    EXPECT_TRUE(b.Max().Equals(Vector3(1, 2, 3)));

    struct PointCase {
        Vector3 point;
        bool inside;
    };
    const PointCase points[] = {{{0, 0, 0}, true},
                                {{1, 2, 3}, true},
                                {{1.01f, 0, 0}, false},
                                {{0, -2, -3}, true},
                                {{0, 0, 3.01f}, false}};
    for (const PointCase& c : points) {
        EXPECT_EQ(b.Contains(c.point), c.inside) << c.point.x << " " << c.point.y << " " << c.point.z;
    }

    struct BoxCase {
        Bounds other;
        bool intersects;
    };
    // The first box spans x from 1 to 3 and meets the face at 1; the second starts at 1.1 and
    // misses it.
    const BoxCase boxes[] = {
        {Bounds({2, 0, 0}, {2, 2, 2}), true},  // touching faces
        {Bounds({2.1f, 0, 0}, {2, 2, 2}), false},
        {Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {Bounds({0, 0, 10}, {2, 2, 2}), false},
    };
    for (const BoxCase& c : boxes) {
        EXPECT_EQ(b.Intersects(c.other), c.intersects) << c.other.center.x << " " << c.other.center.z;
        EXPECT_EQ(c.other.Intersects(b), c.intersects);
    }
}

TEST(BoundsTest, EncapsulateExpandAndClosestPoint) {
    // An empty box is still a point at its centre, so the origin stays part of what is
    // encapsulated later.
    Bounds b({0, 0, 0}, {0, 0, 0});
    b.Encapsulate(Vector3(2, -1, 0));
    b.Encapsulate(Vector3(-2, 3, 0));
    EXPECT_TRUE(b.Min().Equals(Vector3(-2, -1, 0)));
    EXPECT_TRUE(b.Max().Equals(Vector3(2, 3, 0)));
    EXPECT_TRUE(b.center.Equals(Vector3(0, 1, 0)));
    // This box reaches from (4, -1, -1) to (6, 1, 1).
    b.Encapsulate(Bounds({5, 0, 0}, {2, 2, 2}));
    EXPECT_TRUE(b.Max().Equals(Vector3(6, 3, 1)));
    EXPECT_TRUE(b.Min().Equals(Vector3(-2, -1, -1)));
    // The amount is added to the whole size, half on each side: x now runs from -3 to 7 and z from
    // -2 to 2.
    b.Expand(2);
    EXPECT_TRUE(b.Size().Equals(Vector3(10, 6, 4)));
    EXPECT_TRUE(b.ClosestPoint({100, 0, 0}).Equals(Vector3(7, 0, 0)));
    EXPECT_TRUE(b.ClosestPoint({1, 1, 1}).Equals(Vector3(1, 1, 1)));
    // The nearest face is at z = 2, so the distance is 3 and its square 9.
    EXPECT_FLOAT_EQ(b.SqrDistance({0, 0, 5}), 9.0f);
}

}  // namespace
}  // namespace engine
