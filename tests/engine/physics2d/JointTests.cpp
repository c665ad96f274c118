/*
 * Checks that joints hold, limit, drive and release their bodies, and that the Box2D joint behind
 * a component follows the component's state. PhysicsProbe::Joint returns that inner joint, or null
 * while there is none, as with a disabled hinge. A joint with no connected body ties its own body
 * to the world, which is how most scenes here hang something up. Several tests run a table of
 * cases and reset the scene before each, so that no case sees the bodies of the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/IJointBreakListener2D.h"
#include "engine/physics2d/PhysicsProbe.h"
#include "engine/physics2d/RelativeJoint2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::testing {
namespace {

class JointTests : public PhysicsFixture {};

// One way to hang up a body. The add function creates the joint on the given object and sets it
// up; the object keeps it, and the pointer is only for reading.
struct HoldCase {
    const char* name;
    std::function<Joint2D*(GameObject&)> add;
    float maxDrop;  // how far the body may sag below where it started
};

TEST_F(JointTests, EveryKindHoldsABodyAgainstGravity) {
    const std::vector<HoldCase> cases = {
        {"hinge", [](GameObject& o) { return o.AddComponent<HingeJoint2D>(); }, 0.01f},
        {"fixed", [](GameObject& o) { return o.AddComponent<FixedJoint2D>(); }, 0.01f},
        {"stiff spring",
         [](GameObject& o) {
             auto* spring = o.AddComponent<SpringJoint2D>();
             // Frequency 0 makes the spring rigid, so it gets the same tight limit as the hinge.
             spring->SetFrequency(0.0f);
             return spring;
         },
         0.01f},
        {"soft spring",
         [](GameObject& o) {
             auto* spring = o.AddComponent<SpringJoint2D>();
             // At 2 Hz the spring sags by about 9.81 / (2 * pi * 2)^2 = 0.06 under gravity, well
             // inside the limit of 0.2. Damping ratio 1 keeps it from swinging past that.
             spring->SetFrequency(2.0f);
             spring->SetDampingRatio(1.0f);
             return spring;
         },
         0.2f},
        {"slider across gravity",
         [](GameObject& o) {
             auto* slider = o.AddComponent<SliderJoint2D>();
             // The automatic angle is switched off so that the one set next stays. An axis at 0
             // degrees is horizontal, and the slider then blocks all movement along gravity.
             slider->SetAutoConfigureAngle(false);
             slider->SetAngle(0.0f);
             return slider;
         },
         0.01f},
        {"relative", [](GameObject& o) { return o.AddComponent<RelativeJoint2D>(); }, 0.01f},
        {"target",
         [](GameObject& o) {
             auto* target = o.AddComponent<TargetJoint2D>();
             target->SetMaxForce(1000.0f);
             target->SetFrequency(10.0f);
             return target;
         },
         0.05f},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        Rigidbody2D* body = DynamicBox({0.0f, 5.0f});
        Joint2D* joint = c.add(body->GetGameObject());
        ASSERT_NE(PhysicsProbe::Joint(*joint), nullptr);
        RunFrames(100);
        EXPECT_GT(body->Position().y, 5.0f - c.maxDrop);
        // A joint must not lift the body either.
        EXPECT_LT(body->Position().y, 5.0f + 0.01f);
        // Holding one unit of mass against gravity.
        EXPECT_NEAR(joint->ReactionForce().Magnitude(), 9.81f, 0.5f);
    }
}

TEST_F(JointTests, HingeLimitsStopTheSwingAndSurviveDisableAndEnable) {
    Rigidbody2D* arm = DynamicBox({1.0f, 5.0f}, {2.0f, 0.2f});
    auto* hinge = arm->GetGameObject().AddComponent<HingeJoint2D>();
    // The arm is 2 long and centred on x = 1, so this anchor is its left end, at (0, 5) in the
    // world.
    hinge->SetAnchor({-1.0f, 0.0f});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30.0f, 30.0f});
    RunFrames(100);
    // The free right end swings down, which is a negative angle, and stops at the lower limit.
    EXPECT_NEAR(hinge->JointAngle(), -30.0f, 1.0f);

    hinge->SetEnabled(false);
    // Disabling removes the Box2D joint, while the limits stay on the component for the next one.
    EXPECT_EQ(PhysicsProbe::Joint(*hinge), nullptr);
    // The arm goes back to its starting pose, at rest, before the hinge is enabled, so the second
    // swing repeats the first.
    arm->SetRotation(0.0f);
    arm->SetPosition({1.0f, 5.0f});
    arm->SetVelocity({});
    arm->SetAngularVelocity(0.0f);
    hinge->SetEnabled(true);
    ASSERT_NE(PhysicsProbe::Joint(*hinge), nullptr);
    EXPECT_TRUE(hinge->UseLimits());
    RunFrames(100);
    EXPECT_NEAR(hinge->JointAngle(), -30.0f, 1.0f);
    // The centre is 1 from the pivot, so at 30 degrees it hangs sin 30 = 0.5 lower, at 4.5.
    EXPECT_NEAR(arm->WorldCenterOfMass().y, 5.0f - std::sin(30.0f * Mathf::Deg2Rad), 0.05f);
}

TEST_F(JointTests, HingeKeepsItsFirstReferenceAngleAcrossReMakesAndRetakesItForAnotherBody) {
    // Each re-make happens with the arm turned 25 degrees from the pose the hinge was made in.
    const std::vector<std::pair<const char*, std::function<void(HingeJoint2D&, Rigidbody2D&)>>> remakes = {
        {"switched off and on",
         [](HingeJoint2D& hinge, Rigidbody2D& arm) {
             // The arm is turned while no joint exists; in the other cases it is turned under a
             // live one.
             hinge.SetEnabled(false);
             arm.SetRotation(25.0f);
             hinge.SetEnabled(true);
         }},
        {"object deactivated and activated",
         [](HingeJoint2D& hinge, Rigidbody2D& arm) {
             arm.SetRotation(25.0f);
             hinge.GetGameObject().SetActive(false);
             hinge.GetGameObject().SetActive(true);
         }},
        {"anchor set",
         [](HingeJoint2D& hinge, Rigidbody2D& arm) {
             arm.SetRotation(25.0f);
             // The same value is written back, so nothing but the re-making itself could disturb
             // the reference angle.
             hinge.SetAnchor(hinge.Anchor());
         }},
        {"connected to the same body again",
         [](HingeJoint2D& hinge, Rigidbody2D& arm) {
             arm.SetRotation(25.0f);
             hinge.SetConnectedBody(hinge.ConnectedBody());
         }},
    };
    for (const auto& [name, remake] : remakes) {
        SCOPED_TRACE(name);
        ResetScene();
        Physics2D::SetGravity({0.0f, 0.0f});
        Rigidbody2D* arm = DynamicBox({1.0f, 5.0f}, {2.0f, 0.2f}, "Arm");
        auto* hinge = arm->GetGameObject().AddComponent<HingeJoint2D>();
        hinge->SetAnchor({-1.0f, 0.0f});
        hinge->SetLimits({-10.0f, 10.0f});
        hinge->SetUseLimits(true);
        // The hinge is made at angle 0, and these frames run in that pose before anything is
        // turned.
        RunFrames(5);
        remake(*hinge, *arm);
        ASSERT_NE(PhysicsProbe::Joint(*hinge), nullptr);
        // Read before another frame runs. It is 25 if the first reference was kept, and would be 0
        // if the turned pose had become the new one.
        EXPECT_NEAR(hinge->JointAngle(), 25.0f, 0.1f);
        RunFrames(60);
        // The limits of the first pose pull the arm back into their range (less Box2D's 2 degree slop).
        EXPECT_GT(arm->Rotation(), 9.0f);
        // The upper limit of 10 plus the slop of 2 gives 12, just inside this bound.
        EXPECT_LT(arm->Rotation(), 12.5f);
    }

    // Another connected body (or the world after a body) is a new reference.
    ResetScene();
    Physics2D::SetGravity({0.0f, 0.0f});
    Rigidbody2D* arm = DynamicBox({1.0f, 5.0f}, {2.0f, 0.2f}, "Arm");
    Rigidbody2D* post = DynamicBox({-1.0f, 5.0f}, {0.5f, 0.5f}, "Post");
    auto* hinge = arm->GetGameObject().AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1.0f, 0.0f});
    RunFrames(2);
    arm->SetRotation(25.0f);
    // The arm stands at 25 degrees, yet the angle reads 0 because the pose at this moment becomes
    // the reference for the new body.
    hinge->SetConnectedBody(post);
    EXPECT_NEAR(hinge->JointAngle(), 0.0f, 0.01f);
    arm->SetRotation(40.0f);
    // The hinge hung from the world at the start with the arm at 0 degrees. That old reference
    // does not come back, or the angle would read 40.
    hinge->SetConnectedBody(nullptr);
    EXPECT_NEAR(hinge->JointAngle(), 0.0f, 0.01f);
}

TEST_F(JointTests, ReconnectingKeepsTheSettingsAndFollowsTheNewBody) {
    Physics2D::SetGravity({0.0f, 0.0f});
    Rigidbody2D* a = DynamicBox({0.0f, 0.0f}, {1.0f, 1.0f}, "A");
    Rigidbody2D* b = DynamicBox({3.0f, 0.0f}, {1.0f, 1.0f}, "B");
    Rigidbody2D* c = DynamicBox({0.0f, 3.0f}, {1.0f, 1.0f}, "C");
    auto* spring = a->GetGameObject().AddComponent<SpringJoint2D>();
    // With both automatic settings off, neither the length nor the anchor is taken from the
    // starting pose. A length of 0 then pulls the two centres together.
    spring->SetAutoConfigureDistance(false);
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetDistance(0.0f);
    spring->SetFrequency(3.0f);
    spring->SetDampingRatio(1.0f);
    spring->SetConnectedBody(b);
    RunFrames(150);
    // The boxes are 1 wide, so centres this close mean they overlap: the joint keeps its two
    // bodies from colliding.
    EXPECT_NEAR(Vector2::Distance(a->Position(), b->Position()), 0.0f, 0.1f);

    // B goes first: left overlapping A, it would kick A sideways, and the pair would orbit its spring.
    Object::DestroyImmediate(&b->GetGameObject());
    a->SetVelocity({});
    a->SetAngularVelocity(0.0f);
    // The former partner is already destroyed here, and the spring must still accept a new one.
    spring->SetConnectedBody(c);
    EXPECT_EQ(spring->ConnectedBody(), c);
    EXPECT_FLOAT_EQ(spring->Frequency(), 3.0f);
    RunFrames(200);
    EXPECT_NEAR(Vector2::Distance(a->Position(), c->Position()), 0.0f, 0.1f);
}

// Counts the breaks reported to its object and keeps the last one's data. The force is read inside
// the handler, where the joint can still be asked, and the joint is kept as a Ref because it is
// gone once the frame is over.
class BreakLog final : public ComponentT<BreakLog>, public IJointBreakListener2D {
public:
    void OnJointBreak2D(Joint2D& joint) override {
        ++breaks;
        force = joint.ReactionForce().Magnitude();
        lastJoint = Ref<Joint2D>(&joint);
    }
    int breaks = 0;
    // No magnitude is negative, so -1 means that no break has been reported.
    float force = -1.0f;
    Ref<Joint2D> lastJoint;
};

TEST_F(JointTests, BreakLimitsRemoveTheJointAfterTheStepAndTellTheObject) {
    struct BreakCase {
        const char* name;
        float initialForce;
        float laterForce;      // set after the first 20 frames
        int expectBreakFrame;  // 0: never within 40 frames
    };
    // The hanging body loads the joint with about 9.81. A limit of 0 or 5 is therefore exceeded in
    // the first step, while the last case holds for 20 frames and breaks in frame 21, the first
    // one with the lower limit.
    const std::vector<BreakCase> cases = {
        {"unbreakable", Joint2D::Unbreakable, Joint2D::Unbreakable, 0},
        {"zero breaks at once", 0.0f, 0.0f, 1},
        {"below the load", 5.0f, 5.0f, 1},
        {"infinite made finite later", Joint2D::Unbreakable, 5.0f, 21},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        Rigidbody2D* body = DynamicBox({0.0f, 5.0f});
        auto* breaks = body->GetGameObject().AddComponent<BreakLog>();
        auto* joint = body->GetGameObject().AddComponent<FixedJoint2D>();
        joint->SetBreakForce(c.initialForce);
        // Tells later whether the joint still exists, which the raw pointer cannot.
        const Ref<FixedJoint2D> ref(joint);
        int brokeAt = 0;
        // The loop ends with the break. Going on to frame 21 would use the joint pointer after the
        // joint was destroyed.
        for (int frame = 1; frame <= 40 && brokeAt == 0; ++frame) {
            if (frame == 21) {
                joint->SetBreakForce(c.laterForce);
            }
            RunFrame();
            if (breaks->breaks > 0) {
                brokeAt = frame;
            }
        }
        EXPECT_EQ(brokeAt, c.expectBreakFrame);
        if (c.expectBreakFrame != 0) {
            EXPECT_EQ(breaks->breaks, 1);
            // The two still compare equal although their joint is gone by now.
            EXPECT_EQ(breaks->lastJoint, ref);
            EXPECT_FALSE(ref);  // destroyed at the end of that frame
            RunFrames(5);
            // With nothing holding it any more, the body falls.
            EXPECT_LT(body->Position().y, 5.0f);
        } else {
            EXPECT_TRUE(ref);
        }
    }
}

TEST_F(JointTests, JointMadeBeforeItsBodyWaitsForIt) {
    GameObject* object = Create("Late");
    object->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    // Inactive while the parts are added, so the hinge can come before the body it needs without
    // either being started.
    object->SetActive(false);
    auto* hinge = object->AddComponent<HingeJoint2D>();
    object->AddComponent<Rigidbody2D>();
    object->AddComponent<BoxCollider2D>();
    object->SetActive(true);
    // Fifty frames are one second, in which an unheld body would fall about 5 units.
    RunFrames(50);
    EXPECT_NE(PhysicsProbe::Joint(*hinge), nullptr);
    EXPECT_NEAR(object->GetTransform().Position().y, 5.0f, 0.01f);
}

TEST_F(JointTests, SliderMotorDrivesAlongItsAxis) {
    Physics2D::SetGravity({0.0f, 0.0f});
    Rigidbody2D* body = DynamicBox({0.0f, 0.0f});
    auto* slider = body->GetGameObject().AddComponent<SliderJoint2D>();
    slider->SetAutoConfigureAngle(false);
    // At 90 degrees the axis points straight up, so x must not change.
    slider->SetAngle(90.0f);
    slider->SetUseMotor(true);
    slider->SetMotor({1.0f, 3000000.0f});
    // Fifty frames of 0.02 s at speed 1 move the body by 1 unit.
    RunFrames(50);
    EXPECT_NEAR(body->Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body->Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(slider->JointSpeed(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
