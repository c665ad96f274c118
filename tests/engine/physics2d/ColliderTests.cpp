/*
 * Checks that collider settings take effect in a running simulation. Each test builds a small
 * scene with the fixture's helpers, runs frames, changes a collider and then reads positions,
 * bounds, point queries or contact lists. Motion needs frames between the change and the check,
 * while bounds and overlap queries are read straight after it. Heights follow from the ground's
 * top at y = 0, where a unit box rests with its centre at 0.5.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/physics2d/PhysicsProbe.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::testing {
namespace {

class ColliderTests : public PhysicsFixture {};

TEST_F(ColliderTests, TriggerFlagAndEnabledSwitchTakeEffectAtRunTime) {
    BoxCollider2D* floor = Ground();
    Rigidbody2D* box = DynamicBox({0.0f, 0.5f});
    RunFrames(10);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
    floor->SetIsTrigger(true);
    RunFrames(10);
    // Ten frames of 0.02 s under 9.81 let the box fall about 0.22, from 0.5 to 0.28, so 0.3
    // separates falling from resting.
    EXPECT_LT(box->Position().y, 0.3f);

    floor->SetIsTrigger(false);
    // Lifted clear first, or the box would be stuck inside the floor once that is solid again.
    box->SetPosition({0.0f, 3.0f});
    floor->SetEnabled(false);
    // The point lies inside the floor but far from the box, and no frame runs in between, so the
    // query itself has to notice the switch.
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, -0.5f}), nullptr);
    floor->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, -0.5f}), floor);
    RunFrames(60);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
}

TEST_F(ColliderTests, ShapesFollowRunTimeChangesAndTheObjectScale) {
    Ground();
    Rigidbody2D* ball = DynamicCircle({0.0f, 0.5f}, 0.5f);
    auto* circle = ball->GetComponent<CircleCollider2D>();
    RunFrames(30);
    circle->SetRadius(1.0f);
    // The lowest point stays at 0.5 - 1.0 = -0.5 from the body, so its resting height does not
    // change.
    circle->SetOffset({0.0f, 0.5f});
    RunFrames(60);
    EXPECT_NEAR(Position2D(*ball).y, 0.5f, 0.03f);  // the centre rides 0.5 below the grown circle's
    EXPECT_NEAR(circle->GetBounds().Size().x, 2.0f, 1e-3f);

    GameObject* scaled = Create("Scaled");
    scaled->GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    scaled->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    auto* box = scaled->AddComponent<BoxCollider2D>();
    EXPECT_NEAR(box->GetBounds().Size().x, 2.0f, 0.03f);
    EXPECT_NEAR(box->GetBounds().Size().y, 3.0f, 0.03f);
}

TEST_F(ColliderTests, ConcaveAndManySidedPolygonsRestOnTheirOutline) {
    Ground();
    GameObject* object = Create("Ell");
    object->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    object->AddComponent<Rigidbody2D>();
    auto* polygon = object->AddComponent<PolygonCollider2D>();
    // An upside-down U: two legs of 0.5 width joined on top, 12 vertices.
    polygon->SetPoints({{-1.5f, 0.0f},
                        {-1.0f, 0.0f},
                        {-1.0f, 1.0f},
                        {-0.5f, 1.0f},
                        {0.0f, 1.0f},
                        {0.5f, 1.0f},
                        {1.0f, 1.0f},
                        {1.0f, 0.0f},
                        {1.5f, 0.0f},
                        {1.5f, 1.5f},
                        {0.0f, 1.5f},
                        {-1.5f, 1.5f}});
    // A Box2D polygon is convex and has at most 8 vertices, so this outline has to be split into
    // several fixtures.
    EXPECT_GE(PhysicsProbe::Fixtures(*polygon).size(), 3u);
    RunFrames(150);
    EXPECT_NEAR(Position2D(*polygon).y, 0.0f, 0.03f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, polygon->GetTransform().EulerAngles().z), 0.0f, 0.5f);
    // The gap between the legs is open.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.5f}), nullptr);
    // Inside the right leg, which spans x from 1.0 to 1.5.
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0.5f}), polygon);
    EXPECT_THROW(polygon->GetPath(1), ArgumentOutOfRangeException);
}

TEST_F(ColliderTests, MaterialsSwappedAtRunTimeApplyToLiveContacts) {
    BoxCollider2D* floor = Ground({0.0f, -0.5f}, {100.0f, 1.0f});
    floor->SetSharedMaterial(PhysicsMaterial2D::Create("Ice", 0.0f));
    Rigidbody2D* box = DynamicBox({0.0f, 0.5f});
    box->SetSharedMaterial(PhysicsMaterial2D::Create("Ice", 0.0f));
    RunFrames(5);
    box->SetVelocity({5.0f, 0.0f});
    RunFrames(25);
    EXPECT_NEAR(box->Velocity().x, 5.0f, 0.01f);  // frictionless
    floor->SetSharedMaterial(PhysicsMaterial2D::Create("Rubber", 1.0f));
    // Set on the collider this time, where it wins over the Ice material still set on the body.
    box->GetComponent<BoxCollider2D>()->SetSharedMaterial(PhysicsMaterial2D::Create("Rubber", 1.0f));
    EXPECT_FLOAT_EQ(box->GetComponent<BoxCollider2D>()->Friction(), 1.0f);
    // The box never leaves the floor, so the new friction must reach the existing contact. At
    // friction 1 the speed of 5 is gone after about 0.5 s, or 26 frames.
    RunFrames(60);
    EXPECT_NEAR(box->Velocity().x, 0.0f, 0.01f);
}

TEST_F(ColliderTests, EdgesMakeFloorsAndContactsAreListed) {
    GameObject* floor = Create("Edge");
    auto* edge = floor->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-10.0f, 0.0f}, {0.0f, -1.0f}, {10.0f, 0.0f}});
    // A single point makes no edge. The refused call must leave the earlier points in place, as
    // the ball lands on them below.
    EXPECT_THROW(edge->SetPoints({{0.0f, 0.0f}}), ArgumentException);
    Rigidbody2D* ball = DynamicCircle({0.0f, 2.0f}, 0.5f);
    RunFrames(200);
    EXPECT_NEAR(ball->Position().x, 0.0f, 0.05f);
    EXPECT_LT(ball->Position().y, 0.0f);
    EXPECT_TRUE(ball->IsTouching(*edge));
    // Mask 1 is the bit of layer 0, the edge's layer; mask 2 is layer 1.
    EXPECT_TRUE(ball->IsTouchingLayers(LayerMask(1u)));
    EXPECT_FALSE(ball->IsTouchingLayers(LayerMask(2u)));
    ContactFilter2D otherLayers;
    otherLayers.SetLayerMask(LayerMask(~1u));
    EXPECT_FALSE(ball->IsTouching(otherLayers));
    EXPECT_TRUE(ball->GetComponent<CircleCollider2D>()->IsTouching(ContactFilter2D::NoFilter()));
    std::array<Collider2D*, 4> touching{};
    EXPECT_EQ(ball->GetContacts(touching), 1u);
    EXPECT_EQ(touching[0], edge);
    std::array<ContactPoint2D, 4> points{};
    ASSERT_GE(ball->GetContacts(points), 1u);
    EXPECT_EQ(points[0].collider.Get(), edge);
    EXPECT_GT(points[0].normal.y, 0.0f);
}

}  // namespace
}  // namespace engine::testing
