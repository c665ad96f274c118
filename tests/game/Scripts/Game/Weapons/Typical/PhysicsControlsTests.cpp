/*
 * Checks the components that push or spin a weapon's rigidbody: the direction with its spread, the
 * impulse itself and the spin of a shuriken. The direction formulas are called as plain static
 * functions with fixed numbers. The other tests put a component on a fixture body, set or trigger
 * its motion and read the body's velocity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/ShurikenRotator.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulse.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulseFromContact.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using namespace Game::Weapons::Controls::Physics;

class PhysicsControlsTest : public HitFixture {};

TEST_F(PhysicsControlsTest, SpreadDeviatesSidewaysAndTheContactAimShapesItsAxes) {
    const float a = 10.0f;
    // The sideways share of a 10 degree spread is tan(10°), about 0.176.
    const float t = std::tan(a * engine::Mathf::Deg2Rad);
    struct Case {
        engine::Vector2 direction;
        engine::Vector2 expected;
    };
    const float h = std::sqrt(0.5f);
    // The length is taken out first, then each axis gains the tangent times the other one. For (3,
    // 3) both axes become 0.7071 and end at 0.7071 x 1.176 = 0.832, so the direction stays the
    // same. A zero direction must stay zero and not turn into a division by zero.
    for (const Case& c : {Case{{1.0f, 0.0f}, {1.0f, t}}, Case{{0.0f, 1.0f}, {t, 1.0f}},
                          Case{{3.0f, 3.0f}, {h * (1.0f + t), h * (1.0f + t)}},  // longer, not turned
                          Case{{0.0f, 0.0f}, {0.0f, 0.0f}}}) {
        const engine::Vector2 got = WeaponRigidBodyImpulse::Deviate(c.direction, a);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.direction.x << "," << c.direction.y;
    }
    const engine::Vector2 shaped =
        WeaponRigidBodyImpulseFromContact::Shape({0.3f, 0.7f}, false, true, {2.0f, 1.0f});
    EXPECT_NEAR(shaped.x, 1.789f, 1e-3f);
    EXPECT_NEAR(shaped.y, 0.447f, 1e-3f);
}

TEST_F(PhysicsControlsTest, ImpulsePushesByMassAndSpeedWithASpreadOfZeroToOneDegreeAndNeverAtNoCharacter) {
    engine::GameObject* bullet = Body("Bullet", "Default", {0.0f, 3.0f});
    auto* impulse = bullet->AddComponent<WeaponRigidBodyImpulse>();
    // The spread is random, so fifty draws are checked against the range instead of one value. The
    // upper end is tan(1°), about 0.0175, with a little room for rounding.
    for (int i = 0; i < 50; ++i) {
        const engine::Vector2 d = impulse->GetDirection();
        EXPECT_NEAR(d.x, 1.0f, 1e-6f);
        EXPECT_GE(d.y, 0.0f);
        EXPECT_LE(d.y, std::tan(1.0f * engine::Mathf::Deg2Rad) + 1e-6f);
    }
    impulse->impulseSpeed = 5.0f;
    RunFrame();
    impulse->Activate();
    RunFrame();
    auto& body = Must(bullet->GetComponent<engine::Rigidbody2D>());
    // The impulse is the mass times the speed, so the body ends at 5 whatever its mass is.
    EXPECT_NEAR(body.Velocity().x, 5.0f, 0.01f);

    // The body is stopped first, so that a push which should not happen would show as speed.
    body.SetVelocity({0.0f, 0.0f});
    impulse->impulseTarget = ImpulseTargetType::Tobble;  // no character service: no push
    impulse->Activate();
    RunFrame();
    EXPECT_NEAR(body.Velocity().Magnitude(), 0.0f, 1e-4f);
}

TEST_F(PhysicsControlsTest, ShurikenSpinFollowsTheFlightAndItsCapOnlyShrinks) {
    engine::GameObject* shuriken = Body("Shuriken", "Default", {0.0f, 3.0f});
    auto* rotator = shuriken->AddComponent<ShurikenRotator>();
    auto& body = Must(shuriken->GetComponent<engine::Rigidbody2D>());
    RunFrame();
    // The spin is 50 times the speed, turned the other way: 10 gives -500 and -8 gives 400. At 20
    // it would be -1000, but the cap holds it at -500. The slow flight comes last because it
    // lowers the cap to 400, and a faster one after it would be held to that.
    for (const auto& [velocity, spin] :
         {std::pair{engine::Vector2(10.0f, 0.0f), -500.0f}, std::pair{engine::Vector2(20.0f, 0.0f), -500.0f},
          std::pair{engine::Vector2(-8.0f, 0.0f), 400.0f}}) {
        body.SetVelocity(velocity);
        // Called directly, so no physics step can change the velocity between setting it and
        // reading the spin.
        rotator->FixedUpdate();
        EXPECT_NEAR(body.AngularVelocity(), spin, 0.01f) << velocity.x;
    }
    EXPECT_FLOAT_EQ(rotator->maxVelocity, 400.0f);
}

}  // namespace
}  // namespace HitTests
