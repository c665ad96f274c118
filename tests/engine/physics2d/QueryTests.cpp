/*
 * Exercises raycasts, circle casts, overlap tests and the queries of a single collider against one
 * fixed row of static colliders. SetUp places the colliders so that expected distances and counts
 * follow from simple arithmetic on their edges, and the tests then vary the mask, filter, buffer
 * size and query settings. The queries run straight after the objects are created, without the
 * tests stepping the simulation.
 */
#include <gtest/gtest.h>

#include <array>

#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::testing {
namespace {

// A layer index, not a mask; queries need it shifted, as in 1u << CoinLayer.
constexpr int CoinLayer = 12;

// Three unit boxes in a row at x = 2, 4, 6 (the middle one on the coin layer), a trigger circle at
// x = 8 and the ground below; all static.
class QueryTests : public PhysicsFixture {
protected:
    void SetUp() override {
        // Runs first so that the scene is ready before objects are created in it.
        PhysicsFixture::SetUp();
        // The unit boxes cover x from 1.5 to 2.5, 3.5 to 4.5 and 5.5 to 6.5, leaving gaps one unit
        // wide that the tests below rely on.
        near = Ground({2.0f, 0.0f}, {1.0f, 1.0f}, "Near");
        middle = Ground({4.0f, 0.0f}, {1.0f, 1.0f}, "Middle");
        middle->GetGameObject().SetLayer(CoinLayer);
        far = Ground({6.0f, 0.0f}, {1.0f, 1.0f}, "Far");
        GameObject* zone = Create("Zone");
        zone->GetTransform().SetPosition({8.0f, 0.0f, 0.0f});
        trigger = zone->AddComponent<CircleCollider2D>();
        trigger->SetIsTrigger(true);
        // Centred at y = -5 with height 1, so its top is at -4.5, well clear of queries along y =
        // 0.
        floor = Ground({0.0f, -5.0f}, {40.0f, 1.0f}, "Floor");
    }

    BoxCollider2D* near = nullptr;
    BoxCollider2D* middle = nullptr;
    BoxCollider2D* far = nullptr;
    CircleCollider2D* trigger = nullptr;
    BoxCollider2D* floor = nullptr;
};

TEST_F(QueryTests, RaycastFindsTheNearestHitWithinDistanceAndMask) {
    // The left face of the near box is at 2 - 0.5 = 1.5, and its normal points back towards the
    // ray.
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), near);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    // A length of 1 ends before the face at 1.5.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f));
    hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, LayerMask(1u << CoinLayer));
    EXPECT_EQ(hit.collider.Get(), middle);

    // Down 100 units onto the floor, one hit.
    std::array<RaycastHit2D, 1> one;
    // At x = 10 the ray passes beside the row and falls from y = 0 to the floor's top at -4.5.
    ASSERT_EQ(Physics2D::Raycast({10.0f, 0.0f}, {0.0f, -1.0f}, ContactFilter2D::NoFilter(), one, 100.0f), 1u);
    EXPECT_EQ(one[0].collider.Get(), floor);
    EXPECT_NEAR(one[0].distance, 4.5f, 1e-3f);
}

TEST_F(QueryTests, RaycastAllAndBuffersAreSortedAndBounded) {
    const auto all = Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f);
    ASSERT_EQ(all.size(), 4u);  // three boxes and the trigger
    EXPECT_EQ(all[0].collider.Get(), near);
    EXPECT_EQ(all[1].collider.Get(), middle);
    EXPECT_EQ(all[2].collider.Get(), far);
    EXPECT_EQ(all[3].collider.Get(), trigger);

    std::array<RaycastHit2D, 2> two;
    // The return value is bounded by the buffer, and the entries kept are the nearest ones, in
    // order.
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, ContactFilter2D::NoFilter(), two, 100.0f), 2u);
    EXPECT_EQ(two[1].collider.Get(), middle);

    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f).size(), 3u);
}

TEST_F(QueryTests, ZeroLengthRaysAndRaysFromInsideHitAtTheirStart) {
    // The start (4.2, 0.1) lies inside the middle box, so even a ray with no direction and no
    // length reports it at distance 0.
    RaycastHit2D hit = Physics2D::Raycast({4.2f, 0.1f}, {0.0f, 0.0f}, 0.0f, LayerMask(1u << CoinLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), middle);
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(Physics2D::Raycast({4.2f, 0.1f}, {0.0f, 0.0f}, 0.0f, LayerMask(1u << 3)));

    hit = Physics2D::Raycast({2.0f, 0.0f}, {1.0f, 0.0f});
    EXPECT_EQ(hit.collider.Get(), near);
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    // With this off, the near box that contains the start is passed over and the ray goes on to
    // the middle one.
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({2.0f, 0.0f}, {1.0f, 0.0f}).collider.Get(), middle);
}

TEST_F(QueryTests, OverlapsFillBuffersUnderTheFilter) {
    std::array<Collider2D*, 5> buffer{};
    // The circle covers x from 2 to 6, which reaches all three boxes but not the trigger centred
    // at 8.
    EXPECT_EQ(Physics2D::OverlapCircle({4.0f, 0.0f}, 2.0f, ContactFilter2D::NoFilter(), buffer), 3u);
    std::array<Collider2D*, 2> small{};
    EXPECT_EQ(Physics2D::OverlapCircle({4.0f, 0.0f}, 2.0f, ContactFilter2D::NoFilter(), small), 2u);
    ContactFilter2D coins;
    coins.SetLayerMask(LayerMask(1u << CoinLayer));
    ASSERT_EQ(Physics2D::OverlapCircle({4.0f, 0.0f}, 2.0f, coins, buffer), 1u);
    EXPECT_EQ(buffer[0], middle);
    // The circle's box meets the middle box's corner, its shape does not.
    EXPECT_EQ(Physics2D::OverlapCircle({3.2f, 0.8f}, 0.4f), nullptr);

    // A width of 2.2 around x = 5 covers 3.9 to 6.1, touching the middle and far boxes.
    EXPECT_EQ(Physics2D::OverlapBox({5.0f, 0.0f}, {2.2f, 0.5f}, 0.0f, ContactFilter2D::NoFilter(), buffer),
              2u);
    // Turned by 90 degrees the box is 0.2 wide and fits the gap between 4.5 and 5.5; unturned it
    // covers 4.2 to 5.8 and meets both neighbours.
    EXPECT_EQ(Physics2D::OverlapBox({5.0f, 0.0f}, {1.6f, 0.2f}, 90.0f), nullptr);
    EXPECT_NE(Physics2D::OverlapBox({5.0f, 0.0f}, {1.6f, 0.2f}, 0.0f), nullptr);

    EXPECT_EQ(Physics2D::OverlapPoint({6.1f, 0.2f}), far);
    EXPECT_EQ(Physics2D::OverlapPoint({8.0f, 0.0f}), trigger);
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.0f}), nullptr);
    // Five is the whole scene: three boxes, the trigger and the floor.
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.0f, 0.0f}, 100.0f).size(), 5u);
}

TEST_F(QueryTests, CircleCastsSweepOrTestInPlace) {
    // The circle's centre stops one radius before the face, at 1.5 - 0.5 = 1.0, so distance and
    // centroid give 1.0 while the contact point is at 1.5.
    RaycastHit2D hit = Physics2D::CircleCast({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), near);
    EXPECT_NEAR(hit.distance, 1.0f, 0.02f);
    EXPECT_NEAR(hit.centroid.x, 1.0f, 0.02f);
    EXPECT_NEAR(hit.point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    // A sweep passing just above the boxes.
    EXPECT_FALSE(Physics2D::CircleCast({0.0f, 1.1f}, 0.5f, {1.0f, 0.0f}, 7.0f));
    // Zero length or no direction: an overlap test at the origin.
    hit = Physics2D::CircleCast({3.0f, 0.0f}, 1.0f, {0.0f, 0.0f}, 1.0f);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    // A circle of radius 0.2 at x = 3 covers 2.8 to 3.2, inside the gap from 2.5 to 3.5, so a test
    // in place finds nothing.
    EXPECT_FALSE(Physics2D::CircleCast({3.0f, 0.0f}, 0.2f, {1.0f, 0.0f}, 0.0f));
    std::array<RaycastHit2D, 1> one;
    EXPECT_EQ(
        Physics2D::CircleCast({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f}, ContactFilter2D::NoFilter(), one, 100.0f),
        1u);
}

TEST_F(QueryTests, CollidersAnswerPointBoundsClosestPointAndOverlap) {
    EXPECT_TRUE(middle->OverlapPoint({4.4f, -0.4f}));
    EXPECT_FALSE(middle->OverlapPoint({4.6f, 0.0f}));
    const Bounds bounds = middle->GetBounds();
    EXPECT_NEAR(bounds.Min().x, 3.5f, 0.02f);
    EXPECT_NEAR(bounds.Max().y, 0.5f, 0.02f);
    const Vector2 closest = middle->ClosestPoint({4.0f, 3.0f});
    EXPECT_NEAR(closest.x, 4.0f, 1e-3f);
    EXPECT_NEAR(closest.y, 0.5f, 0.02f);
    // A point already inside the collider comes back unchanged, not moved to the nearest edge.
    EXPECT_EQ(middle->ClosestPoint({4.1f, 0.1f}), Vector2(4.1f, 0.1f));

    // The probe covers x from 4.4 to 5.6, overlapping the middle and far boxes by 0.1 each. The
    // count of 2 also shows that a collider does not report itself.
    Rigidbody2D* probe = DynamicBox({5.0f, 0.0f}, {1.2f, 0.5f}, "Probe");
    std::array<Collider2D*, 4> found{};
    EXPECT_EQ(probe->GetComponent<BoxCollider2D>()->Overlap(ContactFilter2D::NoFilter(), found), 2u);
}

}  // namespace
}  // namespace engine::testing
