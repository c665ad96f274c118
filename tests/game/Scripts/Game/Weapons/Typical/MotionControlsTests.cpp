/*
 * Tests the components that steer a rigid body: they set its velocity, restore it, freeze it, turn
 * a slow landing into a small bounce or pull it to a point. Each test makes a body, fills in the
 * component's fields, triggers it by a call or by running frames, and reads the body back. Bodies
 * start without gravity, so a change of velocity comes from the component unless a test turns
 * gravity on.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/scene/LayerMask.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyBounceNormalizer.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyMagnet.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyVelocityKeep.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidbodyPositionFreezer.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidbodyVelocity.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using namespace Game::Weapons::Controls::Physics;

class MotionControlsTest : public HitFixture {
protected:
    // Frames with the Updater's fixed pass driven as the game loop drives it.
    void RunFixed(double seconds) {
        // The fixed pass runs before the frame in each step, so what a component sets there is in
        // place when the frame begins. RunFixed(0.1) makes five such pairs.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.02) {
            Common::UpdaterSystem::Updater::Instance().CustomFixedUpdate(0.02f);
            RunFrame(0.02);
        }
    }
};

TEST_F(MotionControlsTest, ASetVelocityAimsByItsDirectionAndIsZeroForNoDirection) {
    engine::GameObject* bullet = Body("Bullet", "Default", {0.0f, 3.0f});
    engine::GameObject* aim = Create("Aim");
    aim->GetTransform().SetPosition({0.0f, 7.0f, 0.0f});
    // Turned by 90 degrees, the aim's right axis points up, so the first row expects (0, 5). The
    // aim also lies straight above the bullet, at 7 against 3, so the inverted second row expects
    // (0, -5).
    aim->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    struct Row {
        VelocityDirectionType type;
        bool inverse;
        engine::Vector2 expected;
    };
    for (const Row& row : {Row{VelocityDirectionType::DirectionTransformRight, false, {0.0f, 5.0f}},
                           Row{VelocityDirectionType::ToDirectionTransform, true, {0.0f, -5.0f}},
                           Row{VelocityDirectionType::ToTobble, false, {0.0f, 0.0f}}}) {  // no character
        SCOPED_TRACE(static_cast<int>(row.type));
        auto* velocity = bullet->AddComponent<WeaponRigidbodyVelocity>();
        // Activation is left to the explicit call below, when all the fields of the row are set.
        velocity->playOnEnable = false;
        velocity->speed = 5.0f;
        velocity->directionTransform = &aim->GetTransform();
        velocity->directionType = row.type;
        velocity->inverseDirection = row.inverse;
        velocity->Activate();
        const engine::Vector2 got = Must(bullet->GetComponent<engine::Rigidbody2D>()).Velocity();
        EXPECT_NEAR(got.x, row.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, row.expected.y, 1e-4f);
        // The angle is 90 in all three rows: inverting the velocity does not turn the bullet
        // downwards, and a row without a direction leaves the earlier angle alone.
        EXPECT_NEAR(bullet->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
        // Removed at once, because all rows use the same bullet and the next one adds its own
        // component.
        engine::Object::DestroyImmediate(velocity);
    }
}

TEST_F(MotionControlsTest, TheKeeperRestoresTheLastFramesVelocityAtOnceOrAfterItsDelay) {
    engine::GameObject* ball = Body("Ball", "Default", {0.0f, 3.0f});
    auto* body = &Must(ball->GetComponent<engine::Rigidbody2D>());
    auto* keep = ball->AddComponent<WeaponRigidBodyVelocityKeep>();
    body->SetVelocity({3.0f, 1.0f});
    // This frame lets the keeper record (3, 1). The restore is then asked for before another frame
    // runs, so that is still the velocity it holds.
    RunFrame();
    body->SetVelocity({0.0f, 0.0f});  // the bounce
    keep->KeepRigidbodyVelocity();
    EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-4f);

    // The delay is in seconds. After 0.5 s the body must still be at rest, and the second check
    // comes at 1.1 s, past the delay.
    keep->delay = 1;
    body->SetVelocity({0.0f, 0.0f});
    keep->KeepRigidbodyVelocity();
    Run(0.5);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f);
    const engine::Vector2 before = keep->PrevVelocity();
    Run(0.6);
    EXPECT_NEAR(body->Velocity().x, before.x, 1e-4f);

    keep->KeepRigidbodyVelocity();
    keep->SetEnabled(false);  // cancels the pending restore
    body->SetVelocity({-2.0f, 0.0f});
    // Longer than the delay of 1 s, so a restore that was still pending would have replaced the -2
    // by now.
    Run(1.5);
    EXPECT_NEAR(body->Velocity().x, -2.0f, 1e-4f);
}

TEST_F(MotionControlsTest, TheFreezerAppliesItsFlagsAtStartAndOnRequest) {
    engine::GameObject* box = Body("Box", "Default", {0.0f, 3.0f});
    auto* freezer = box->AddComponent<WeaponRigidbodyPositionFreezer>();
    freezer->freezeType = engine::RigidbodyConstraints2D::FreezeRotation;
    freezer->freezeOnStart = true;
    // The flags are set before the first frame because the component applies them when it starts.
    RunFrame();
    auto* body = &Must(box->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
    freezer->FreezeAll();
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    // Clears everything, including the rotation freeze that was applied at the start; the earlier
    // flags do not come back.
    freezer->UnFreezeAll();
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints2D::None);
}

TEST_F(MotionControlsTest, ASlowLandingBouncesUpSlightlyAndAFastOneIsLeftAlone) {
    engine::GameObject* can = Body("Can", "Default", {0.0f, 3.0f});
    auto* body = &Must(can->GetComponent<engine::Rigidbody2D>());
    auto* normalizer = can->AddComponent<WeaponRigidBodyBounceNormalizer>();
    normalizer->rigidbody2D = body;
    // Layer returns an index, while a mask needs the bit at that index. Touched below takes the
    // plain index.
    normalizer->Mask = engine::LayerMask(1 << Layer("Ground"));
    struct Row {
        float speed;
        int layer;
        engine::Vector2 expected;
    };
    // A landing at 2 on a layer in the mask becomes 0.3 upwards. At 4 it is too fast to be
    // changed, and at 2 on a layer outside the mask it is ignored, so both keep their downward
    // speed.
    for (const Row& row :
         {Row{2.0f, Layer("Ground"), {0.0f, 0.3f}}, Row{4.0f, Layer("Ground"), {0.0f, -4.0f}},
          Row{2.0f, Layer("Default"), {0.0f, -2.0f}}}) {
        SCOPED_TRACE(row.speed);
        body->SetVelocity({0.0f, -row.speed});
        normalizer->Touched(row.layer);
        EXPECT_NEAR(body->Velocity().x, row.expected.x, 1e-5f);
        EXPECT_NEAR(body->Velocity().y, row.expected.y, 1e-5f);
    }
}

TEST_F(MotionControlsTest, AMagnetPullsABodyToItsPointInTimeHoldsItAndLetsGoWhenStopped) {
    engine::GameObject* magnetObject = Body("Magnet", "Default", {0.0f, 5.0f}, true);
    // The area reaches from -3 to 3 in x and from 2 to 8 in y, so the nail at (2, 4) starts inside
    // it. As a trigger it does not push the nail away from the centre.
    magnetObject->GetComponent<engine::BoxCollider2D>()->SetSize({6.0f, 6.0f});
    magnetObject->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* magnet = magnetObject->AddComponent<WeaponRigidBodyMagnet>();
    magnet->magnetPoint = &magnetObject->GetTransform();
    magnet->magnetToPointDuration = 0.5f;
    magnet->collisionMask = engine::LayerMask(1 << Layer("Default"));
    // The magnet is switched on before the nail exists, so the nail has to be picked up while the
    // frames run.
    magnet->StartMagnetItems();
    engine::GameObject* nail = Body("Nail", "Default", {2.0f, 4.0f});
    auto* body = &Must(nail->GetComponent<engine::Rigidbody2D>());
    // Gravity is turned on for the nail, otherwise it would stay in place without being held and
    // would not fall after the release.
    body->SetGravityScale(1.0f);
    RunFixed(0.1);
    ASSERT_EQ(magnet->PinnedItems().size(), 1u);
    // Brings the total to 0.8 s, past the 0.5 s the pull is meant to take.
    RunFixed(0.7);
    EXPECT_NEAR(body->Position().x, 0.0f, 0.1f);
    EXPECT_NEAR(body->Position().y, 5.0f, 0.1f);
    RunFixed(0.5);
    EXPECT_NEAR(body->Position().y, 5.0f, 0.1f);  // held there

    magnet->StopMagnetItems();
    // The hold works through a joint on the nail itself, so stopping has to remove it or the nail
    // would go on hanging there.
    EXPECT_EQ(nail->GetComponent<engine::TargetJoint2D>(), nullptr);
    RunFixed(0.5);
    // The nail is still within the magnet's area when it starts to fall, so dropping this far also
    // shows that it is not caught again.
    EXPECT_LT(body->Position().y, 4.5f);  // falls
}

}  // namespace
}  // namespace HitTests
