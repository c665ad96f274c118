/*
 * Checks that the part animator takes over limbs for the length of a clip and hands them back.
 * Build wakes a rig whose first activation indexes its clips, connects the joints and switches the
 * rig off again, so the tests start from an idle animator. Play then activates the rig, trades the
 * springs of the used limbs for their joints and joins the shared fixed update; Stop undoes all of
 * that. The later tests cover ending a clip by touch and asking for a type that has no entry.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorController.h"
#include "engine/physics2d/RelativeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "game/Scripts/Game/TobbleModule/Components/TobblePartsPhysAnimator.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"

namespace TobbleTests {
namespace {

using Animator = Game::TobbleModule::Components::TobblePartsPhysAnimator;

// Two limbs held by two springs each to an anchor, and the part animator with one relative joint
// object per limb; the animator wakes when the rig is activated.
class TobblePartsPhysAnimatorTest : public TobbleCurrentCharacterFixture {
protected:
    struct Limb {
        engine::Rigidbody2D* body = nullptr;
        engine::SpringJoint2D* springA = nullptr;
        engine::SpringJoint2D* springB = nullptr;
        engine::RelativeJoint2D* joint = nullptr;
    };

    // The rig stays inactive while its components and fields are filled in, since an active object
    // would wake the animator before its springs, joints and clip data are set. The last line
    // wakes it with everything in place.
    void Build() {
        anchor = Create("Anchor")->AddComponent<engine::Rigidbody2D>();
        anchor->SetBodyType(engine::RigidbodyType2D::Static);
        rig = Create("PartsAnimator");
        rig->SetActive(false);
        player = rig->AddComponent<engine::Animator>();
        arm = MakeLimb("LeftArm", {-1.0f, 3.0f});
        leg = MakeLimb("LeftLeg", {-0.5f, 1.0f});
        animator = rig->AddComponent<Animator>();
        // Only the first spring of each limb is handed over. The animator has to find the second
        // one itself, which the first test checks by expecting two springs.
        animator->leftArm.part = arm.springA;
        animator->leftArm.joint = arm.joint;
        animator->leftLeg.part = leg.springA;
        animator->leftLeg.joint = leg.joint;
        auto controller = std::make_shared<engine::AnimatorController>("Parts");
        controller->AddLayer("Base Layer").AddState("Swim");
        Animator::AnimationData swim{Animator::Animation::Swimming, "Swim", {}};
        swim.config.leftArm = true;
        Animator::AnimationData shadowed{Animator::Animation::Swimming, "Shadowed", {}};
        shadowed.config.leftLeg = true;
        // Both entries carry the Swimming type, and the second would drive the left leg. A wrong
        // choice between them therefore shows up both in the stored name and in which limb gets
        // its joint.
        animator->animatorsData = {{controller, {swim}}, {nullptr, {shadowed}}};
        rig->SetActive(true);
    }

    // Call this only after anchor and rig are set: the springs connect to the anchor, and the
    // joint object becomes a child of the rig.
    Limb MakeLimb(const char* name, engine::Vector2 position) {
        Limb limb;
        engine::GameObject* object = Create(name);
        object->GetTransform().SetPosition(engine::Vector3(position.x, position.y, 0.0f));
        limb.body = object->AddComponent<engine::Rigidbody2D>();
        limb.body->SetGravityScale(0.0f);
        limb.springA = object->AddComponent<engine::SpringJoint2D>();
        limb.springB = object->AddComponent<engine::SpringJoint2D>();
        limb.springA->SetConnectedBody(anchor);
        limb.springB->SetConnectedBody(anchor);
        // As a child of the rig, the joint object goes active and inactive with it, and its local
        // angle is measured against the rig.
        engine::GameObject* jointObject = Create((std::string(name) + "Joint").c_str(), &rig->GetTransform());
        // A kinematic body is not turned by forces, so an angle set by a test is still there when
        // the fixed pass reads it.
        jointObject->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        limb.joint = jointObject->AddComponent<engine::RelativeJoint2D>();
        // The joint starts disabled so that the limb hangs on its springs until a clip claims it.
        limb.joint->SetEnabled(false);
        return limb;
    }

    // Counts the subscribers of the one shared updater, so the expected 0 and 1 also need the rest
    // of the scene to stay off the fixed pass.
    static int FixedCount() { return Common::UpdaterSystem::Updater::Instance().FixedUpdateCount(); }

    engine::Rigidbody2D* anchor = nullptr;
    engine::GameObject* rig = nullptr;
    engine::Animator* player = nullptr;
    Animator* animator = nullptr;
    Limb arm;
    Limb leg;
};

TEST_F(TobblePartsPhysAnimatorTest, WakingIndexesTheFirstEntryPerTypeConnectsTheJointsAndGoesInactive) {
    Build();
    EXPECT_FALSE(rig->ActiveSelf());
    ASSERT_EQ(animator->Animations().size(), 1u);
    EXPECT_EQ(animator->Animations().at(Animator::Animation::Swimming).name, "Swim");
    EXPECT_EQ(animator->leftArm.springJoints.size(), 2u);
    EXPECT_EQ(arm.joint->ConnectedBody(), arm.body);
    EXPECT_EQ(leg.joint->ConnectedBody(), leg.body);
    EXPECT_EQ(FixedCount(), 0);
}

TEST_F(TobblePartsPhysAnimatorTest, PlaySwapsSpringsForTheJointOnUsedLimbsAndTheFixedPassCopiesTheAngle) {
    Build();
    animator->Play(Animator::Animation::Swimming, false);
    EXPECT_TRUE(rig->ActiveSelf());
    EXPECT_TRUE(player->GetCurrentAnimatorStateInfo(0).IsName("Swim"));
    // The arm is used, the leg is not (the second entry's config never applies).
    EXPECT_FALSE(On(arm.springA));
    EXPECT_FALSE(On(arm.springB));
    EXPECT_TRUE(On(arm.joint));
    EXPECT_TRUE(On(leg.springA));
    EXPECT_TRUE(On(leg.springB));
    EXPECT_FALSE(On(leg.joint));
    EXPECT_EQ(FixedCount(), 1);

    RunFrame();
    // Both joint objects are turned, but only the arm's 30 degrees may reach a limb; the leg's 45
    // must be ignored because the clip does not use the leg.
    arm.joint->GetTransform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 30.0f));
    leg.joint->GetTransform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 45.0f));
    const float legBefore = leg.body->Rotation();
    // The pass is called by hand, so the rotations below are read right after a single copy.
    Common::UpdaterSystem::Updater::Instance().CustomFixedUpdate(0.02f);
    EXPECT_NEAR(arm.body->Rotation(), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(leg.body->Rotation(), legBefore);

    animator->Stop();
    EXPECT_FALSE(rig->ActiveSelf());
    EXPECT_FALSE(On(player));
    EXPECT_TRUE(On(arm.springA));
    EXPECT_TRUE(On(arm.springB));
    EXPECT_FALSE(On(arm.joint));
    EXPECT_EQ(FixedCount(), 0);
}

TEST_F(TobblePartsPhysAnimatorTest, StopOnTouchStopsOnlyWhenAPartIsHeldAndUnsubscribesEitherWay) {
    Tobble& character = SpawnCurrent();
    Build();
    // The character may already have listeners of its own, so the counts are compared with this
    // starting value and not with zero.
    const std::size_t before = character.GrabbedPartsCountChanged.Count();

    animator->Play(Animator::Animation::Swimming, true);
    EXPECT_EQ(character.GrabbedPartsCountChanged.Count(), before + 1);
    // A count of 0 means no part is held: the clip goes on, yet the subscription is already used
    // up. A later grab would not stop this clip.
    character.GrabbedPartsCountChanged.Invoke(0);
    EXPECT_TRUE(rig->ActiveSelf());
    EXPECT_EQ(character.GrabbedPartsCountChanged.Count(), before);

    // The clip is still running here, and playing it again subscribes anew, so a count of 1 can
    // now stop it.
    animator->Play(Animator::Animation::Swimming, true);
    character.GrabbedPartsCountChanged.Invoke(1);
    EXPECT_FALSE(rig->ActiveSelf());
    EXPECT_EQ(character.GrabbedPartsCountChanged.Count(), before);

    animator->Play(Animator::Animation::Swimming, false);
    EXPECT_EQ(character.GrabbedPartsCountChanged.Count(), before);
}

TEST_F(TobblePartsPhysAnimatorTest, PlayingATypeWithoutAnEntryIsACallerError) {
    Build();
    // Swimming is the only indexed type, so the lookup for this value throws, and the rig must not
    // be left active by the failed call.
    EXPECT_THROW(animator->Play(static_cast<Animator::Animation>(1), false), std::out_of_range);
    EXPECT_FALSE(rig->ActiveSelf());
}

}  // namespace
}  // namespace TobbleTests
