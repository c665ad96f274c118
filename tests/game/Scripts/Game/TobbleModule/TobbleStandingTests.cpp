/*
 * Simulates whole characters and checks that they stand, fall as ragdolls, detect the ground and
 * collide as intended. Tests choose their own spawn position, since the fixture does not spawn one
 * for them, and then advance frames and read poses, joint switches or the ground timer. Several
 * expectations depend on exact step counts, because grounded checks run on every second step. The
 * last test looks at the templates themselves and needs no simulation.
 */
#include <string>

#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleReturnTorque.h"
#include "tests/engine/scene/EveryTemplate.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleTests {
namespace {

class TobbleStandingTest : public TobbleFixture {
protected:
    // The part's return torque, skeleton hinge and stabilising hinge, as text.
    static std::string Switches(const Part& part) {
        const auto* data = part.PartDataComponent();
        if (data == nullptr) {
            return "no data";
        }
        auto state = [](const engine::Behaviour* piece) {
            // A missing component and a disabled one give different words, so a lost reference in
            // the template cannot pass for a switched-off joint.
            return piece == nullptr ? "missing" : (piece->Enabled() ? "on" : "off");
        };
        std::string text = std::string("torque ") + state(data->returnTorque.Get());
        // The body has no skeleton joint, so its text ends after the torque. That is why the
        // ragdoll test expects a shorter string for it.
        if (data->skeletonJoint != nullptr) {
            text += std::string(", skeleton ") + state(data->skeletonJoint.Get()) + ", stabiliser " +
                    state(data->stabilizeJoints.empty() ? nullptr : data->stabilizeJoints[0].Get());
        }
        return text;
    }
};

// Pins the whole simulation: a change to the template, the torques or the engine that moves any part
// by one bit shows here. When the change is intended, run it and pin the printed value.
TEST_F(TobbleStandingTest, FallsOntoTheFloorAndStandsOnBothFeet) {
    Tobble& character = Spawn({0.0f, 0.6f * L});
    // 150 frames are 3 s, time to fall from the spawn height and come to rest before the pose is
    // compared.
    RunFrames(150);
    EXPECT_EQ(PoseHash(), 5811521237628416382ull) << "new pose hash " << PoseHash();
    // The hash says that something moved but not what. These checks state in plain terms what the
    // pose must be, and should still hold when a new hash is pinned.
    EXPECT_TRUE(character.IsStayOnGround());
    EXPECT_TRUE(character.IsGrounded(true));
    EXPECT_GT(P(E::Head).Position().y, P(E::Body).Position().y + 0.5f * L);
    EXPECT_GT(P(E::Body).Position().y, P(E::LeftThigh).Position().y);
}

TEST_F(TobbleStandingTest, RagdollModeFreesTheBodyAndLeavingItHoldsThePartsAgain) {
    Tobble& character = Spawn();
    RunFrames(20);
    // Laid down, so that the behaviour machine keeps the ragdoll (landing would switch it off).
    character.ForceState(Game::TobbleModule::FSM::TobbleStates::ForcedLay);
    character.Skeleton()->ActivateRagdoll(true);
    for (const Part* part : character.Skeleton()->Parts()) {
        EXPECT_TRUE(part->IsRagdollActivated);
        EXPECT_EQ(Switches(*part),
                  part->PartType() == E::Body ? "torque off" : "torque off, skeleton on, stabiliser off");
    }
    // A nudge: the landing left it balanced at rest, where even a ragdoll stays up.
    P(E::Head).Rigidbody()->SetVelocity(engine::Vector2(1.0f, 0.0f) * L);
    RunFrames(150);
    EXPECT_LT(P(E::Head).Position().y, 1.0f * L) << "a ragdoll does not stand";

    // Leaving ragdoll mode must flip every switch back: the torque and the stabilising hinge come
    // on and the skeleton hinge goes off, so the two hinges are never on together in either mode.
    character.Skeleton()->ActivateRagdoll(false);
    for (const Part* part : character.Skeleton()->Parts()) {
        EXPECT_EQ(Switches(*part),
                  part->PartType() == E::Body ? "torque on" : "torque on, skeleton off, stabiliser on");
    }
}

// Settings made by the construction's reset while the copy is still dormant are kept by the bodies
// and applied when they are made at the first activation.
TEST_F(TobbleStandingTest, BodySettingsMadeWhileDormantApplyAtActivation) {
    // The test loads the container and builds the character by hand instead of calling Spawn,
    // because it has to change a body between copying the template and activating the copy.
    container.reset();
    engine::ContentTypes::RegisterAsset<Container>();
    container = engine::Resources::Load<Container>("Configs/Character/CharacterConfigsContainer");
    engine::GameObject* original = container->CharacterConfig()->CharacterTemplate().Get().get();
    root = engine::Object::Instantiate(original);
    ASSERT_FALSE(root->ActiveSelf());
    auto* foot =
        root->GetTransform().Find("Skeleton/LeftFoot")->GetGameObject().GetComponent<engine::Rigidbody2D>();
    // These settings are wrong on purpose. The character's set-up must replace them with a
    // dynamic, simulated body at rest, and each differs from that so a skipped one is noticed.
    foot->SetBodyType(engine::RigidbodyType2D::Kinematic);
    foot->SetSimulated(false);
    foot->SetVelocity(engine::Vector2(3.0f, 4.0f) * L);
    tobble = std::make_unique<Tobble>(
        root->GetComponent<Game::TobbleModule::Components::TobbleDataComponent>(),
        root->GetComponent<Game::TobbleModule::Components::TobblePuppetDataComponent>(), *container);
    // Initialization comes before activation, so its settings reach bodies that are not made yet
    // and have to be kept until SetActive.
    tobble->Initialize();
    root->SetActive(true);
    EXPECT_EQ(foot->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(foot->Simulated());
    EXPECT_EQ(foot->Velocity().x, 0.0f);
    RunFrame();
    // One step after activation the foot must still be nearly at rest sideways. Had the old
    // velocity survived, x would be near 3 * L, far outside the 0.5 * L allowed.
    EXPECT_NEAR(foot->Velocity().x, 0.0f, 0.5f * L);
}

TEST_F(TobbleStandingTest, GroundedCheckRunsOnEverySecondStepAndTheFeetTimerAdvancesPerCheck) {
    Tobble& character = Spawn({0.0f, 0.0f});
    RunFrame();
    EXPECT_TRUE(character.GroundedParts().empty()) << "no check on the first step";
    RunFrame();
    EXPECT_TRUE(character.IsGrounded(true));
    // Two steps have passed but the timer shows 0.02 s, not 0.04 s: it gains one step's length per
    // check, and there is one check in two steps. It therefore runs at half the speed of simulated
    // time.
    EXPECT_NEAR(character.LegsGroundTimer().TotalSeconds(), 0.02, 1e-6);
    RunFrames(2);
    EXPECT_NEAR(character.LegsGroundTimer().TotalSeconds(), 0.04, 1e-6);
    RunFrame();
    EXPECT_NEAR(character.LegsGroundTimer().TotalSeconds(), 0.04, 1e-6) << "between checks nothing changes";
}

TEST_F(TobbleStandingTest, FeetTimerResetsWhenAThighIsCutOrAFootLeavesTheGround) {
    struct Case {
        const char* name;
        E cut;  // Body: nothing cut
        bool lift;
        bool expectRunning;
    };
    const Case cases[] = {
        {"standing", E::Body, false, true},
        {"left thigh cut", E::LeftThigh, false, false},
        {"right thigh cut", E::RightThigh, false, false},
        {"in the air", E::Body, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new character, so the fixture is torn down and set up again inside the
        // test. The test framework also calls both around the test body, which means they must
        // stand being repeated.
        TearDown();
        SetUp();
        Tobble& character = Spawn({0.0f, 0.0f});
        RunFrames(10);
        if (c.cut != E::Body) {
            P(c.cut).Cut();
        }
        if (c.lift) {
            character.Warp(P(E::Body).Position() + engine::Vector2(0.0f, 3.0f) * L);
        }
        // Four steps contain two grounded checks, so the timer has had the chance to notice the
        // cut or the lift and go back to zero.
        RunFrames(4);
        EXPECT_EQ(character.LegsGroundTimer().TotalSeconds() > 0.0, c.expectRunning);
        if (c.lift) {
            EXPECT_FALSE(character.AnyPartGrounded());
            EXPECT_FALSE(character.IsGrounded(true));
        }
    }
}

TEST_F(TobbleStandingTest, LegsStabilizeAfterHalfASecondOfTotalStandingTime) {
    Tobble& character = Spawn({0.0f, 0.0f});
    // Fifty steps make 25 checks of 0.02 s, which is 0.5 s on the timer. That is not yet enough;
    // the next check brings it to 0.52 s and the legs count as stabilized.
    RunFrames(2 * 25);
    EXPECT_NEAR(character.LegsGroundTimer().TotalSeconds(), 0.5, 1e-6);
    EXPECT_FALSE(character.IsLegsStabilized());
    RunFrames(2);
    EXPECT_TRUE(character.IsLegsStabilized());
}

TEST_F(TobbleStandingTest, CollisionNeedsALayerOfTheMaskAndASpeedStrictlyAboveTheMinimum) {
    Tobble& character = Spawn({0.0f, 0.0f});
    RunFrames(20);
    const engine::LayerMask ground = engine::LayerMask::GetMask({"Ground"});
    const engine::LayerMask walls = engine::LayerMask::GetMask({"Walls"});
    // Both feet get the same speed and no spin, so neither can exceed the minimum by itself. No
    // frame follows, so the contacts from the landing and these exact speeds are what HasCollision
    // sees.
    for (E foot : {E::LeftFoot, E::RightFoot}) {
        P(foot).Rigidbody()->SetVelocity({2.0f, 0.0f});
        P(foot).Rigidbody()->SetAngularVelocity(0.0f);
    }
    EXPECT_FALSE(character.HasCollision(ground, 2.0f)) << "exactly the minimum is not enough";
    EXPECT_TRUE(character.HasCollision(ground, 1.99f));
    // The minimum of 0 would be exceeded by the moving feet, so the refusal comes from the layer:
    // they touch the ground, not a wall.
    EXPECT_FALSE(character.HasCollision(walls, 0.0f));
}

// Every handle of the template (the part data, muscles and found arrays among them) is remapped into
// the copy.
TEST_F(TobbleStandingTest, TheTemplateCopiesWithoutHandlesIntoItsOriginal) {
    // Every report returned counts as a failure, so an empty list is the passing result. The loop
    // goes on after a failure, which names each affected template in one run, with the first of
    // its errors.
    for (const engine::testing::TemplateCopyReport& report : engine::testing::InstantiateEveryTemplate()) {
        ADD_FAILURE() << report.path << ": " << (report.errors.empty() ? "" : report.errors.front());
    }
}

}  // namespace
}  // namespace TobbleTests
