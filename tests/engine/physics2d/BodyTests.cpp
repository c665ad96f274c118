/*
 * Checks that Rigidbody2D and its colliders stay in step with transforms, mass settings, body
 * types and object lifetime while the world runs. A test builds boxes and ground through the
 * fixture, advances time with RunFrames, and then compares the body, its transform and the results
 * of Physics2D queries. Fifty frames make one second, so a step is 0.02 s, and the tolerances
 * follow from that. Several tests wait for the body to fall asleep first, because changes made at
 * rest must still be noticed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::testing {
namespace {

class BodyTests : public PhysicsFixture {};

TEST_F(BodyTests, FallsUnderGravityAndWritesItsTransformBack) {
    Rigidbody2D* body = DynamicBox({0.0f, 10.0f});
    RunFrames(50);  // one second
    // Semi-implicit Euler lands a little below the analytic 0.5 g t^2.
    const float fallen = 10.0f - Position2D(*body).y;
    // With 50 steps of 0.02 s the fall adds up to 9.81 * 0.0004 * 1275 = 5.00 against the analytic
    // 4.905; the tolerance covers that gap of about 0.1.
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(body->Velocity().y, -9.81f, 0.01f);
    EXPECT_FLOAT_EQ(body->Position().y, Position2D(*body).y);
}

TEST_F(BodyTests, RestsOnTheGroundAndFallsAsleep) {
    Ground();
    Rigidbody2D* body = DynamicBox({0.0f, 2.0f});
    // The fall of 1.5 units takes about 0.55 s; the rest of the 4 s is for settling and for the
    // time a body must lie still before it sleeps.
    RunFrames(200);
    EXPECT_NEAR(Position2D(*body).y, 0.5f, 0.02f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(BodyTests, MassIsTheSetValueWhateverTheShapeSize) {
    Rigidbody2D* small = DynamicBox({0.0f, 0.0f}, {1.0f, 1.0f});
    Rigidbody2D* big = DynamicBox({5.0f, 0.0f}, {2.0f, 2.0f});
    EXPECT_FLOAT_EQ(small->Mass(), 1.0f);
    EXPECT_FLOAT_EQ(big->Mass(), 1.0f);
    // Inertia of a square of mass m and side s about its centre: m s^2 / 6.
    EXPECT_NEAR(small->Inertia(), 1.0f / 6.0f, 1e-3f);
    EXPECT_NEAR(big->Inertia(), 4.0f / 6.0f, 1e-3f);

    big->SetMass(7000.0f);
    big->SetCenterOfMass({0.0f, 0.5f});
    EXPECT_FLOAT_EQ(big->Mass(), 7000.0f);
    EXPECT_NEAR(big->CenterOfMass().y, 0.5f, 1e-5f);
    // The body sits at x = 5 and its centre of mass was shifted in y alone, so the world x remains
    // 5.
    EXPECT_NEAR(big->WorldCenterOfMass().x, 5.5f - 0.5f, 1e-4f);
    // The expected 4666.7 contains no parallel-axis term, although the centre of mass was moved;
    // for an offset of 0.5 that term would add 7000 * 0.25 = 1750.
    EXPECT_NEAR(big->Inertia(), 7000.0f * 4.0f / 6.0f, 1.0f);

    small->SetUseAutoMass(true);
    EXPECT_NEAR(small->Mass(), 1.0f, 1e-4f);  // density 1, area 1
}

TEST_F(BodyTests, ImpulsesAndAngularVelocityUseDegreesAtTheApi) {
    Physics2D::SetGravity({0.0f, 0.0f});
    Rigidbody2D* body = DynamicBox({0.0f, 0.0f});
    body->SetMass(2.0f);
    body->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    // The velocity changes by impulse over mass, 4 / 2 = 2, and can be read before any step has
    // run.
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-5f);

    body->SetAngularVelocity(90.0f);
    // Without drag the spin stays constant, so one second at 90 degrees per second turns the body
    // by 90 degrees. Box2D itself works in radians, so a missing conversion would show here.
    body->SetAngularDrag(0.0f);
    RunFrames(50);
    EXPECT_NEAR(body->AngularVelocity(), 90.0f, 1e-3f);
    EXPECT_NEAR(body->Rotation(), 90.0f, 0.5f);
    EXPECT_NEAR(body->GetTransform().EulerAngles().z, 90.0f, 0.5f);
}

TEST_F(BodyTests, KinematicMovePositionTakesEffectInTheNextStep) {
    Rigidbody2D* body = DynamicBox({0.0f, 0.0f});
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // The distance is sqrt(1 + 2.25) = 1.80, so the target can be reached in a single step.
    body->MovePosition({1.0f, 1.5f});  // under Box2D's 2 units per step
    EXPECT_NEAR(body->Position().x, 0.0f, 1e-6f);
    RunFrame();
    EXPECT_NEAR(body->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->Position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(Position2D(*body).x, 1.0f, 1e-4f);
    // The move leaves no velocity behind.
    RunFrame();
    EXPECT_NEAR(body->Position().x, 1.0f, 1e-4f);
}

TEST_F(BodyTests, TransformWrittenByGameCodeTeleportsTheBody) {
    Ground();
    Rigidbody2D* body = DynamicBox({0.0f, 0.5f});
    RunFrames(100);
    // The body must be asleep before the transform is written, or the test would not show that the
    // teleport wakes it.
    ASSERT_TRUE(body->IsSleeping());
    body->GetTransform().SetPosition({3.0f, 5.0f, 0.0f});
    // One step from rest drops the body by 9.81 * 0.0004 = 0.004, hence the range between 4.9 and
    // 5.0 below.
    RunFrame();
    EXPECT_NEAR(body->Position().x, 3.0f, 1e-4f);
    EXPECT_LT(body->Position().y, 5.0f);  // woken, and falling again
    EXPECT_GT(body->Position().y, 4.9f);
}

TEST_F(BodyTests, AtRestTheStepStillSeesMovedParentsAndStaticColliders) {
    // While everything sleeps the step looks at no transform unless one it clears has changed since:
    // a move through a parent and a static collider's own move must still be noticed.
    Ground();
    GameObject* holder = Create("Holder");
    Rigidbody2D* body = DynamicBox({0.0f, 0.5f});
    body->GetTransform().SetParent(&holder->GetTransform());
    BoxCollider2D* shelf = Ground({8.0f, 0.0f}, {2.0f, 1.0f}, "Shelf");
    RunFrames(100);
    ASSERT_TRUE(body->IsSleeping());

    holder->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    RunFrame();
    EXPECT_NEAR(body->Position().x, -3.0f, 1e-4f) << "teleported with its parent";

    // The teleport woke the body, so the world has to come to rest again before the static
    // collider is moved.
    RunFrames(100);
    ASSERT_TRUE(body->IsSleeping());
    shelf->GetTransform().SetPosition({8.0f, 4.0f, 0.0f});
    RunFrame();
    // The shelf is one unit high and now centred at y = 4, so a ray from above meets its top at
    // 4.5. Had the static body stayed behind, the hit would be at 0.5.
    const RaycastHit2D hit = Physics2D::Raycast({8.0f, 10.0f}, {0.0f, -1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), shelf);
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f) << "the static body followed its transform";
}

TEST_F(BodyTests, FrozenAxesStayPutWhileTheOthersMove) {
    // The sideways pull gives the frozen x axis something to resist: in the 0.5 s of this test a
    // free body would drift by about 0.4.
    Physics2D::SetGravity({3.0f, -9.81f});
    Rigidbody2D* freezeX = DynamicBox({0.0f, 10.0f});
    freezeX->SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    Rigidbody2D* freezeAll = DynamicBox({5.0f, 10.0f});
    freezeAll->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    freezeAll->AddTorque(100.0f, ForceMode2D::Impulse);
    RunFrames(25);
    EXPECT_NEAR(freezeX->Position().x, 0.0f, 1e-5f);
    // The free axis falls by about 1.28 in 25 steps, to roughly 8.72.
    EXPECT_LT(freezeX->Position().y, 9.0f);
    EXPECT_NEAR(freezeAll->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(freezeAll->Position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(freezeAll->Rotation(), 0.0f, 1e-5f);
}

TEST_F(BodyTests, TypeSwitchesAndSimulationSwitchAtRunTime) {
    Rigidbody2D* body = DynamicBox({0.0f, 10.0f});
    body->SetBodyType(RigidbodyType2D::Static);
    RunFrames(10);
    EXPECT_FLOAT_EQ(body->Position().y, 10.0f);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    // Box2D gives a static body no mass, so the set value has to come back with the switch to
    // Dynamic.
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
    body->SetSimulated(false);
    RunFrames(10);
    EXPECT_FLOAT_EQ(body->Position().y, 10.0f);
    // A body that isn't simulated also vanishes from queries, not just from the motion.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 10.0f}), nullptr);
    body->SetSimulated(true);
    RunFrames(10);
    EXPECT_LT(body->Position().y, 10.0f);
}

TEST_F(BodyTests, InactiveObjectKeepsItsBodyStateAndLeavesTheWorld) {
    Physics2D::SetGravity({0.0f, 0.0f});
    Rigidbody2D* body = DynamicBox({0.0f, 0.0f});
    body->SetVelocity({1.0f, 0.0f});
    body->GetGameObject().SetActive(false);
    // No frame runs between SetActive and the query, so the shape must leave the world at once.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    RunFrames(10);
    body->GetGameObject().SetActive(true);
    // At 1 unit per second the ten frames would have moved the body to x = 0.2; it stays at 0 but
    // keeps its velocity for later.
    EXPECT_NEAR(body->Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
}

TEST_F(BodyTests, ColliderAddedBeforeTheBodyAndChildCollidersJoinIt) {
    GameObject* root = Create("Root");
    root->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    auto* own = root->AddComponent<BoxCollider2D>();
    GameObject* child = Create("Child", &root->GetTransform());
    child->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto* childCircle = child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(own->AttachedRigidbody(), nullptr);

    // Adding the body takes over colliders that already exist, both on the same object and on its
    // child, without waiting for a frame.
    auto* body = root->AddComponent<Rigidbody2D>();
    EXPECT_EQ(own->AttachedRigidbody(), body);
    EXPECT_EQ(childCircle->AttachedRigidbody(), body);
    EXPECT_EQ(body->AttachedColliders().size(), 2u);
    RunFrames(10);
    // The child sits 2 units to the side of the root, and its circle keeps that offset while it
    // falls with the root's body.
    EXPECT_NEAR(childCircle->GetBounds().center.x, 2.0f, 1e-3f);
    EXPECT_LT(childCircle->GetBounds().center.y, 5.0f);

    Object::Destroy(body);
    // Destroy takes effect during the frame, so one has to run before the result is checked.
    RunFrame();
    EXPECT_EQ(own->AttachedRigidbody(), nullptr);
    // The child's collider outlives the body it was attached to and must still be found where its
    // transform now is.
    EXPECT_NE(Physics2D::OverlapPoint({2.0f, Position2D(child->GetTransform()).y}), nullptr);
}

}  // namespace
}  // namespace engine::testing
