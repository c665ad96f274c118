/*
 * Checks which contact callbacks objects receive, in what order and with what data. ContactLog
 * components can write enters and exits into one log shared by the test, which makes the order
 * across objects comparable, and they count stays separately. Callbacks arrive while frames run,
 * so a change made between frames shows up after the next one. The harder cases destroy objects,
 * add joints and throw inside handlers, or let the bodies fall asleep while stays go on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PhysicsProbe.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

class ContactEventTests : public PhysicsFixture {};

TEST_F(ContactEventTests, CollisionEnterStayExitInOrderOnBothSides) {
    Log events;
    BoxCollider2D* ground = Ground();
    auto* groundLog = ground->GetGameObject().AddComponent<ContactLog>(&events, "ground:");
    Rigidbody2D* ball = DynamicCircle({0.0f, 1.0f});
    auto* ballLog = ball->GetGameObject().AddComponent<ContactLog>(&events, "ball:");
    RunFrames(30);
    ASSERT_EQ(events, (Log{"ground:CollisionEnter Ball", "ball:CollisionEnter Ground"}));
    // Part of the 30 frames goes into the fall, so there are fewer stays than frames.
    EXPECT_GT(ballLog->stays, 10);
    EXPECT_EQ(ballLog->stays, groundLog->stays);

    // The ball is moved through its transform, not its body, and the contact must still end.
    ball->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    RunFrames(2);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2], "ground:CollisionExit Ball");
    EXPECT_EQ(events[3], "ball:CollisionExit Ground");
}

TEST_F(ContactEventTests, CollisionRecordNamesTheOtherSideFirstAndCarriesImpactData) {
    Ground();
    Rigidbody2D* ball = DynamicCircle({0.0f, 3.0f});
    // Gravity adds to this on the way down, so the impact is faster than 10.
    ball->SetVelocity({0.0f, -10.0f});
    auto* ballLog = ball->GetGameObject().AddComponent<ContactLog>();
    RunFrames(30);
    ASSERT_EQ(ballLog->enters.size(), 1u);
    // The record is seen from the ball: the plain getters give the ground, which has no body, and
    // the Other getters give the ball itself. The relative velocity is the ground's minus the
    // ball's, 0 - (-10) = +10 and more, hence its positive y.
    const Collision2D& hit = ballLog->enters[0];
    EXPECT_EQ(hit.GetGameObject()->Name(), "Ground");
    EXPECT_EQ(hit.Rigidbody(), nullptr);
    EXPECT_EQ(hit.OtherRigidbody(), ball);
    EXPECT_EQ(hit.OtherCollider(), ball->GetComponent<CircleCollider2D>());
    // Velocity before the solver: the ball came down at more than 10 units per second.
    EXPECT_GT(hit.RelativeVelocity().y, 10.0f);
    ASSERT_GE(hit.ContactCount(), 1u);
    const ContactPoint2D& point = hit.GetContact(0);
    EXPECT_EQ(point.otherCollider.Get(), hit.OtherCollider());
    EXPECT_NEAR(point.normal.y, 1.0f, 1e-4f);  // from the ground towards the ball
    // The tolerance is wide because a ball at 10 units per second covers 0.2 in one frame and need
    // not be caught exactly at the surface.
    EXPECT_NEAR(point.point.y, 0.0f, 0.3f);
    EXPECT_GT(point.normalImpulse, 0.0f);
    EXPECT_THROW(hit.GetContact(5), ArgumentOutOfRangeException);
}

TEST_F(ContactEventTests, TriggersReportEnterStayExitWithTheOtherCollider) {
    Log events;
    // The ground helper serves as a zone here, covering x from -1 to 1.
    BoxCollider2D* zone = Ground({0.0f, 0.0f}, {2.0f, 2.0f}, "Zone");
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->GetGameObject().AddComponent<ContactLog>(&events, "zone:");
    Physics2D::SetGravity({0.0f, 0.0f});
    Rigidbody2D* ball = DynamicCircle({-3.0f, 0.0f}, 0.25f);
    ball->SetVelocity({5.0f, 0.0f});
    // At 5 units per second the ball moves 0.1 a frame, from x = -3 to about 3. It overlaps the
    // zone from -1.25 to 1.25, roughly 25 frames, which leaves ample stays.
    RunFrames(60);
    EXPECT_EQ(events, (Log{"zone:TriggerEnter Ball", "zone:TriggerExit Ball"}));
    EXPECT_GT(zoneLog->stays, 5);
    EXPECT_GT(ball->Position().x, 2.0f);  // passed straight through
}

TEST_F(ContactEventTests, ChildColliderContactsAlsoReachTheBodyObjectAndDisabledListeners) {
    Log events;
    Ground();
    GameObject* root = Create("Root");
    root->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    root->AddComponent<Rigidbody2D>();
    // Switched off before the first frame, and still expected to hear the contact.
    root->AddComponent<ContactLog>(&events, "root:")->SetEnabled(false);
    GameObject* foot = Create("Foot", &root->GetTransform());
    // The only collider sits on the child while the body sits on the root, so the root can hear of
    // the contact only through its body. The collider's own object is told first.
    foot->AddComponent<CircleCollider2D>();
    foot->AddComponent<ContactLog>(&events, "foot:");
    RunFrames(60);
    EXPECT_EQ(events, (Log{"foot:CollisionEnter Ground", "root:CollisionEnter Ground"}));
}

// Destroys what hit it and pins itself to the world with a new hinge, inside its handler.
class Smasher final : public ComponentT<Smasher>, public IContactListener2D {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override {
        // The other object dies at once, while further listeners are still waiting for the same
        // contact.
        Object::DestroyImmediate(collision.GetGameObject());
        // Box2D cannot create joints or destroy bodies while its world is stepping, so neither
        // change may reach it during the step.
        GetGameObject().AddComponent<HingeJoint2D>();
    }
};

class Thrower final : public ComponentT<Thrower>, public IContactListener2D {
public:
    void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(ContactEventTests, HandlersMayDestroyObjectsAndCreateJointsAndAFailureStopsNoOne) {
    Physics2D::SetGravity({0.0f, 0.0f});
    Log events;
    Rigidbody2D* anvil = DynamicBox({0.0f, 0.0f}, {1.0f, 1.0f}, "Anvil");
    // The order of these three matters: the failing listener and the smasher have to come before
    // the log, which shows that it is still called after them.
    anvil->GetGameObject().AddComponent<Thrower>();
    anvil->GetGameObject().AddComponent<Smasher>();
    anvil->GetGameObject().AddComponent<ContactLog>(&events);
    Rigidbody2D* first = DynamicCircle({-2.0f, 0.0f}, 0.25f, "First");
    first->SetVelocity({10.0f, 0.0f});
    // Mirrors the first ball. Both have 2 - 0.25 - 0.5 = 1.25 to travel at equal speed, so they
    // hit in the same step and both enters are logged before the exits.
    Rigidbody2D* second = DynamicCircle({2.0f, 0.0f}, 0.25f, "Second");
    second->SetVelocity({-10.0f, 0.0f});
    // A Ref turns false when its object is destroyed, whereas the raw pointers must not be used
    // after the hits.
    const Ref<Rigidbody2D> firstRef(first);
    const Ref<Rigidbody2D> secondRef(second);
    RunFrames(20);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(secondRef);
    // The listener after the failing one and the smasher still heard both enters (the other side was
    // gone by then), then the exits the removals raised.
    EXPECT_EQ(events, (Log{"CollisionEnter <gone>", "CollisionEnter <gone>", "CollisionExit <gone>",
                           "CollisionExit <gone>"}));
    EXPECT_EQ(anvil->GetGameObject().GetComponents<HingeJoint2D>().size(), 2u);
    for (HingeJoint2D* hinge : anvil->GetGameObject().GetComponents<HingeJoint2D>()) {
        EXPECT_NE(PhysicsProbe::Joint(*hinge), nullptr);
    }
}

TEST_F(ContactEventTests, DisablingAColliderEndsItsContactsAndReEnablingStartsThemAgain) {
    Log events;
    BoxCollider2D* ground = Ground();
    Rigidbody2D* box = DynamicBox({0.0f, 0.5f});
    box->GetGameObject().AddComponent<ContactLog>(&events);
    RunFrames(5);
    ground->SetEnabled(false);
    // The exit needs a frame of its own. The box sinks only about 0.004 in it, so it touches again
    // as soon as the ground is back.
    RunFrames(1);
    ground->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(events, (Log{"CollisionEnter Ground", "CollisionExit Ground", "CollisionEnter Ground"}));
}

TEST_F(ContactEventTests, SleepingPairsKeepGettingStaysSeenFromEachSide) {
    BoxCollider2D* ground = Ground();
    auto* groundLog = ground->GetGameObject().AddComponent<ContactLog>();
    Rigidbody2D* box = DynamicBox({0.0f, 0.5f});
    auto* boxLog = box->GetGameObject().AddComponent<ContactLog>();
    RunFrames(100);
    // Box2D puts a body to sleep after half a second of rest, 25 frames here, so 100 are plenty.
    ASSERT_TRUE(box->IsSleeping());
    const int before = boxLog->stays;
    RunFrames(10);
    // One stay a frame goes on, although Box2D does not solve a sleeping pair or raise its solver
    // callbacks for it.
    EXPECT_EQ(boxLog->stays, before + 10);
    EXPECT_EQ(groundLog->stays, boxLog->stays);
    // Each side sees the other first, with the normal pointing at itself, step after step.
    EXPECT_EQ(boxLog->lastStay.GetGameObject(), &ground->GetGameObject());
    EXPECT_EQ(groundLog->lastStay.GetGameObject(), &box->GetGameObject());
    ASSERT_EQ(boxLog->lastStay.ContactCount(), 2u);
    ASSERT_EQ(groundLog->lastStay.ContactCount(), 2u);
    EXPECT_NEAR(boxLog->lastStay.GetContact(0).normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(groundLog->lastStay.GetContact(0).normal.y, -1.0f, 1e-4f);
    // The second point is read too, so the swap of sides is seen to cover more than the first.
    EXPECT_EQ(groundLog->lastStay.GetContact(1).otherCollider.Get(), ground);

    // Waking it (a push) and the contact ending are seen at once.
    box->AddForce({0.0f, 2000.0f}, ForceMode2D::Impulse);
    RunFrames(5);
    // The box has left the ground by now, so the count must stand still from here on.
    const int gone = boxLog->stays;
    RunFrames(5);
    EXPECT_EQ(boxLog->stays, gone);
}

TEST_F(ContactEventTests, AListenerSwappedForAnotherAtOnceGetsTheContactsAwakeOrAsleep) {
    // Removing one listener and adding another leaves the component count as it was.
    for (const int settle : {5, 100}) {
        SCOPED_TRACE(settle);
        ResetScene();
        Ground();
        Rigidbody2D* box = DynamicBox({0.0f, 0.5f});
        auto* first = box->GetGameObject().AddComponent<ContactLog>();
        RunFrames(settle);
        ASSERT_GT(first->stays, 0);
        // After 5 frames the box is still awake, after 100 it sleeps; both ways of producing stays
        // are covered.
        ASSERT_EQ(box->IsSleeping(), settle > 50);
        Object::DestroyImmediate(first);
        auto* second = box->GetGameObject().AddComponent<ContactLog>();
        RunFrames(3);
        // One stay for each frame, with none lost to the swap.
        EXPECT_EQ(second->stays, 3);
    }
}

}  // namespace
}  // namespace engine::testing
