/*
 * Checks a joint that drags a rigid body's anchor point towards a target with a soft spring. One
 * test recomputes the impulse of a single step by hand and compares it with the joint's answer,
 * covering the rigid, force-limited and zero-inertia cases. The other leaves the joint to the game
 * loop until the body arrives, then checks that a NaN target and a dropped joint leave the
 * velocity alone. Both use the same gravity-free body, so the joint is the only thing that pulls
 * on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Time.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/PhysDragJoint.h"
#include "tests/game/Scripts/Game/GameInput/GameInputFixture.h"

namespace GameInputTests {
namespace {

using engine::Vector2;
using Game::Weapons::TobbleManipulation::PhysDragJoint;

class PhysDragJointTest : public GameInputFixture {
protected:
    // A 2 kg box at (1, 2) floating without gravity, moving at (3, 0).
    engine::Rigidbody2D* Body(float inertia = 0.5f) {
        // Automatic mass is switched off before the mass and inertia are set by hand, because the
        // expected impulses are computed from exactly these numbers.
        engine::Rigidbody2D* body = DynamicBox({1.0f, 2.0f});
        body->SetGravityScale(0.0f);
        body->SetUseAutoMass(false);
        body->SetMass(2.0f);
        body->SetInertia(inertia);
        body->SetVelocity({3.0f, 0.0f});
        return body;
    }
};

TEST_F(PhysDragJointTest, StepFollowsTheSoftConstraintFormula) {
    struct Case {
        const char* name;
        float frequency;
        float inertia;
        float maxForce;
        Vector2 anchor;
        Vector2 target;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        // Frequency 0: no softness, the impulse only cancels the linear velocity.
        {"frequency 0", 0.0f, 0.5f, inf, {0.0f, 0.0f}, {5.0f, 5.0f}},
        {"frequency 0, limited", 0.0f, 0.5f, 10.0f, {0.0f, 0.0f}, {5.0f, 5.0f}},
        // Zero inertia: the inverse mass stands in for the inverse inertia.
        {"zero inertia", 5.0f, 0.0f, inf, {0.5f, 0.25f}, {4.0f, 1.0f}},
        {"spring", 5.0f, 0.5f, inf, {0.5f, 0.25f}, {4.0f, 1.0f}},
    };
    // The expected value is worked out step by step from the body's state before ComputeImpulse()
    // is called, so nothing the joint does can feed back into it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Rigidbody2D* body = Body(c.inertia);
        PhysDragJoint joint(body);
        joint.frequency = c.frequency;
        joint.dampingRatio = 1.0f;
        joint.maxForce = c.maxForce;
        joint.anchor = c.anchor;
        joint.target = c.target;

        const float h = engine::Time::FixedDeltaTime();
        const float m = 2.0f;
        const float omega = 6.2831855f * c.frequency;
        const float d = 2.0f * m * omega;
        const float k = m * omega * omega;
        float gamma = h * (d + h * k);
        // At frequency 0 both d and k are 0, and dividing would give infinity. A gamma of 0 means
        // a rigid constraint; beta becomes 0 with it, so the position error drops out and the
        // target (5, 5) has no influence.
        gamma = gamma != 0.0f ? 1.0f / gamma : 0.0f;
        const float beta = h * k * gamma;
        const Vector2 r = c.anchor - body->CenterOfMass();  // no rotation yet
        // The error runs from the target to the anchor in world space, hence the minus signs in
        // the impulse that has to undo it.
        const Vector2 error = body->WorldCenterOfMass() + r - c.target;
        const float a = 1.0f / m;
        const float b = c.inertia == 0.0f ? a : 1.0f / c.inertia;
        // The symmetric 2 x 2 matrix says how much the anchor's velocity changes per unit of
        // impulse; gamma on its diagonal softens it. With no lever arm and no softness it is 0.5
        // on the diagonal, det is 4, and a velocity of 3 gives -4 * 0.5 * 3 = -6.
        const float k11 = a + b * r.y * r.y + gamma, k12 = -b * r.x * r.y, k22 = a + b * r.x * r.x + gamma;
        const float det = 1.0f / (k11 * k22 - k12 * k12);
        const Vector2 rhs(3.0f + beta * error.x, beta * error.y);
        Vector2 expected(-det * (k22 * rhs.x - k12 * rhs.y), -det * (-k12 * rhs.x + k11 * rhs.y));
        const float length = std::sqrt(expected.x * expected.x + expected.y * expected.y);
        // An infinite maxForce makes the cap infinite, so only the limited case can get in here.
        // There the impulse keeps its direction and is shortened to h * 10.
        if (length > h * c.maxForce) {
            expected = expected * (h * c.maxForce / length);
        }
        const Vector2 impulse = joint.ComputeImpulse();
        EXPECT_NEAR(impulse.x, expected.x, 1e-4f);
        EXPECT_NEAR(impulse.y, expected.y, 1e-4f);
        if (c.frequency == 0.0f && c.maxForce == inf) {
            EXPECT_NEAR(impulse.x, -6.0f, 1e-4f) << "m v cancelled";
            EXPECT_NEAR(impulse.y, 0.0f, 1e-4f);
        }
        // Every case builds its body at the same spot, so this one and its joint are retired
        // before the next is made.
        joint.Drop();
        body->GetGameObject().SetActive(false);
    }
}

TEST_F(PhysDragJointTest, PullsTheAnchorToTheTargetOnTheUpdateLoopAndAppliesNothingOnNaN) {
    engine::Rigidbody2D* body = Body();
    body->SetVelocity({0.0f, 0.0f});
    auto joint = std::make_unique<PhysDragJoint>(body);
    joint->frequency = 5.0f;
    joint->dampingRatio = 1.0f;
    joint->maxForce = 30000.0f * body->Mass();
    joint->target = {4.0f, -1.0f};
    // Nothing here calls the joint: the frames alone have to carry the body from (1, 2) to the
    // target.
    RunFrames(100);
    EXPECT_NEAR(body->Position().x, 4.0f, 0.05f);
    EXPECT_NEAR(body->Position().y, -1.0f, 0.05f);

    joint->target = {std::numeric_limits<float>::quiet_NaN(), 0.0f};
    body->SetVelocity({1.0f, 0.0f});
    // The step is called directly, so no frame passes between setting the velocity and reading it,
    // and any change could come only from the joint.
    joint->SolveVelocityConstraints();
    EXPECT_FLOAT_EQ(body->Velocity().x, 1.0f) << "a NaN impulse is not applied";

    joint->Drop();
    body->SetVelocity({0.0f, 0.0f});
    RunFrames(5);
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f) << "a dropped joint pulls no more";
}

}  // namespace
}  // namespace GameInputTests
