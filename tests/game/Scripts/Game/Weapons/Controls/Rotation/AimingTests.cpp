/*
 * Builds rotating, flipping and anchoring components by hand on fresh objects and reads the result
 * back from the transform. The rotators, the forward flipper and the snaps are called directly, so
 * their results appear without a frame; the flippers by rotation and the rotation constraint act
 * inside RunFrame. Cases that aim at the character spawn it first and run ten frames before they
 * read its body, and without a character the aiming direction is expected to be zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RotationConstraint.h"
#include "game/Scripts/Game/Weapons/Controls/Rotation/RotationMath.h"
#include "game/Scripts/Game/Weapons/Controls/Rotation/WeaponFlippers.h"
#include "game/Scripts/Game/Weapons/Controls/Rotation/WeaponRotationConstraintInitializer.h"
#include "game/Scripts/Game/Weapons/Controls/Rotation/WeaponTransformDirections.h"
#include "game/Scripts/Game/Weapons/Controls/Rotation/WeaponTransformRotators.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"

namespace WeaponTests {
namespace {

using namespace Game::Weapons::Controls::Rotation;

class AimingTest : public TobbleTests::TobbleCurrentCharacterFixture {
protected:
    // In degrees, which is why expected values taken from atan2 are multiplied by 57.29578 (180 /
    // pi).
    static float Z(const engine::Transform& transform) { return transform.EulerAngles().z; }
};

TEST_F(AimingTest, TheRotatorTurnsTowardsItsTargetWithoutOvershootOrANaN) {
    engine::GameObject* target = Create("Target");
    target->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    engine::GameObject* object = Create("Rotor");
    auto* rotor = object->AddComponent<WeaponTransformRotatorToObject>();
    rotor->AimTransform = &target->GetTransform();
    rotor->RotationSpeed = 10.0f;
    // 90 degrees off: t = 10 x 0.1 / 90 of the way from the right axis to the (unnormalised) offset.
    rotor->CustomUpdate(0.1f);
    // The step is 10 x 0.1 = 1 degree out of 90, but it is used as a blend factor between (1, 0)
    // and (0, 10). That gives about (0.989, 0.111), an angle of about 6.41 degrees and not 1,
    // because the longer offset pulls harder.
    const float t = 1.0f / 90.0f;
    EXPECT_NEAR(Z(object->GetTransform()), std::atan2(10.0f * t, 1.0f - t) * 57.29578f, 1e-3f);
    // The speed would allow 1000 degrees here, far more than is left, so the blend has to stop at
    // the whole way.
    rotor->CustomUpdate(100.0f);  // never past the target
    EXPECT_NEAR(Z(object->GetTransform()), 90.0f, 1e-3f);
    // Both the step and the angle left are about zero, so a plain division of one by the other
    // could give NaN and spoil the rotation for good.
    rotor->CustomUpdate(0.0f);  // facing it at a stopped clock
    EXPECT_NEAR(Z(object->GetTransform()), 90.0f, 1e-3f);
    EXPECT_FALSE(std::isnan(object->GetTransform().Rotation().w));
}

TEST_F(AimingTest, SettingAnAxisIgnoresTheTurnTheFlipperMade) {
    engine::GameObject* piece = Create("Piece");
    piece->GetTransform().SetEulerAngles({0.0f, 0.0f, 180.0f});  // upside down
    auto* flipper = piece->AddComponent<WeaponTransformFlipper>();
    // The piece is its own direction source, so the flipper judges the same transform that it
    // turns.
    flipper->directionTransform = &piece->GetTransform();
    flipper->FlipSprite();
    EXPECT_GT(piece->GetTransform().Up().y, 0.99f);
    // Up is restored while forward is reversed. A further half turn about z would also have
    // restored up, but would have left forward at +1.
    EXPECT_LT(piece->GetTransform().Forward().z, -0.99f);  // turned about its right axis
    // Aiming it straight right afterwards gives the plain rotation, facing the camera again.
    engine::GameObject* target = Create("Target");
    target->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* rotor = piece->AddComponent<WeaponTransformRotatorToObject>();
    rotor->AimTransform = &target->GetTransform();
    // The long time step reaches the target in a single call. A rotator that built on the current
    // rotation would keep the reversed forward axis of the flip.
    rotor->CustomUpdate(100.0f);
    EXPECT_GT(piece->GetTransform().Forward().z, 0.99f);
    EXPECT_GT(piece->GetTransform().Up().y, 0.99f);
}

TEST_F(AimingTest, DirectionsAndTheTurnToAKnockedOutCharacter) {
    engine::GameObject* object = Create("Aim");
    object->GetTransform().SetPosition({-6.0f, 2.0f, 0.0f});
    auto* selector = object->AddComponent<WeaponTransformDirectionSelector>();
    selector->directionType = WeaponTransformDirectionSelector::VelocityDirectionType::GlobalUp;
    selector->inverseDirection = true;
    // The inversion is applied to the chosen direction: (0, 1) becomes (0, -1).
    EXPECT_EQ(selector->GetDirection(), engine::Vector2(0.0f, -1.0f));
    selector->directionType = WeaponTransformDirectionSelector::VelocityDirectionType::ToTobble;
    selector->inverseDirection = false;
    EXPECT_EQ(selector->GetDirection(engine::Vector2(0.0f, 0.0f)), engine::Vector2());  // no character

    SpawnCurrent();
    RunFrames(10, 1.0 / 60.0);
    // Read once and used for both expectations below; no frame runs after this, so the body cannot
    // move away from the value.
    const engine::Vector2 body = P(E::Body).Position();
    const engine::Vector2 toBody = (body - engine::Vector2(-6.0f, 2.0f)).Normalized();
    EXPECT_NEAR((selector->GetDirection(engine::Vector2(-6.0f, 2.0f)) - toBody).Magnitude(), 0.0f, 1e-5f);

    object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    auto* turn = object->AddComponent<WeaponTransformRotatingToTarget>();
    turn->directionType = WeaponTransformRotatingToTarget::RotationDirectionType::ToTobble;
    turn->Activate();
    EXPECT_NEAR(Z(object->GetTransform()), std::atan2(toBody.y, toBody.x) * 57.29578f, 1e-2f);
    // The character is still in the scene, but once it counts as killed the same component turns
    // back to angle 0 instead of keeping its last aim.
    characters->isKilled = true;
    turn->Rotate();
    EXPECT_NEAR(Z(object->GetTransform()), 0.0f, 1e-4f);
}

TEST_F(AimingTest, SnapsLayThePieceAgainstTheNearerSurface) {
    auto* snap = Create("Mine")->AddComponent<WeaponTransformSnapRotationToWalls>();
    struct Row {
        engine::Vector2 normal;
        float expected;
    };
    // The up axis is laid along the normal, so the angle is that of the normal less 90 degrees:
    // (-1, 0) points at 180 and gives 90, (0, -1) points at 270 and gives 180.
    for (const Row& row : {Row{{0.0f, 1.0f}, 0.0f}, Row{{-1.0f, 0.0f}, 90.0f}, Row{{0.0f, -1.0f}, 180.0f}}) {
        engine::ContactPoint2D contact;
        // Only the normal is filled in; the expected angles depend on nothing else in the contact.
        contact.normal = row.normal;
        snap->Snap(contact);
        EXPECT_NEAR(Z(snap->GetTransform()), row.expected, 1e-3f) << row.normal.x << "," << row.normal.y;
    }
    MakeSceneBounds(13.0f);  // walls at +-12, floor at -9
    // The right wall is 12 - 10 = 2 away and the floor -2 + 9 = 7, so the piece takes the angle of
    // the normal (-1, 0).
    snap->GetTransform().SetPosition({10.0f, -2.0f, 0.0f});
    snap->Snap();
    EXPECT_NEAR(Z(snap->GetTransform()), 90.0f, 1e-3f);  // the wall is nearer
    // Now the floor is 1 away and the left wall 10, so the piece stands upright again.
    snap->GetTransform().SetPosition({-2.0f, -8.0f, 0.0f});
    snap->Snap();
    EXPECT_NEAR(Z(snap->GetTransform()), 0.0f, 1e-3f);
}

TEST_F(AimingTest, FlipsByRotationChangeOnlyWhenTheAnswerChanges) {
    // Negative angles are brought into the 0 to 360 range before they are compared with the
    // limits: -45 + 360 = 315.
    EXPECT_FLOAT_EQ(SpriteFlipperByRotation::GetCorrectAngleDegrees(-45.0f), 315.0f);
    engine::GameObject* object = Create("Gun");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* flipper = object->AddComponent<SpriteFlipperByRotation>();
    flipper->spriteToFlip = sprite;
    flipper->needFlipByX = true;
    flipper->minFlipXRotation = 90.0f;
    flipper->maxFlipXRotation = 270.0f;
    // Mirrors by a negative y scale where the other component sets the sprite's x flag; both get
    // the range 90 to 270, so one expected value serves for both.
    auto* inverter = object->AddComponent<TransformScalerInverterByRotation>();
    inverter->transformToFlip = &object->GetTransform();
    inverter->needFlipByY = true;
    inverter->minFlipYRotation = 90.0f;
    inverter->maxFlipYRotation = 270.0f;
    struct Row {
        float angle;
        bool flipped;
    };
    // The order matters, as the state carries over from row to row. 91 switches the flip on and
    // 180 must leave it on, which a plain toggle on each frame would not; 271 switches it off and
    // -45, read as 315, keeps it off.
    for (const Row& row :
         {Row{89.0f, false}, Row{91.0f, true}, Row{180.0f, true}, Row{271.0f, false}, Row{-45.0f, false}}) {
        object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, row.angle});
        RunFrame(1.0 / 60.0);
        EXPECT_EQ(sprite->FlipX(), row.flipped) << row.angle;
        EXPECT_EQ(object->GetTransform().LocalScale().y < 0.0f, row.flipped) << row.angle;
    }
}

TEST_F(AimingTest, TheConstraintAnchorIsMadeOnceAndHoldsTheRotation) {
    engine::GameObject* weapon = Create("Weapon");
    auto* initializer = weapon->AddComponent<WeaponRotationConstraintInitializer>();
    // The anchor needs neither a weapon item nor a configuration, so both may be null.
    initializer->Initialize(nullptr, nullptr);
    engine::GameObject* anchor = initializer->Anchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Name(), "WeaponRotationConstraintInitializer_anchor");
    initializer->Initialize(nullptr, nullptr);
    EXPECT_EQ(initializer->Anchor(), anchor);

    // The label hangs below the arm, so without the constraint the arm's turn of 60 degrees would
    // carry it along. The constraint is bound before that turn, while the label still stands at 0.
    engine::GameObject* arm = Create("Arm", &weapon->GetTransform());
    engine::GameObject* label = Create("Label", &arm->GetTransform());
    label->AddComponent<engine::RotationConstraint>();
    initializer->InitializeRotationContraint(label);
    arm->GetTransform().SetEulerAngles({0.0f, 0.0f, 60.0f});
    RunFrame(1.0 / 60.0);
    EXPECT_NEAR(label->GetTransform().EulerAngles().z, 0.0f, 1e-3f);
    // Only the weapon is destroyed, yet the anchor must go with it. The Ref can be tested
    // afterwards, while the raw pointer could not.
    const engine::Ref<engine::GameObject> kept(anchor);
    engine::Object::DestroyImmediate(weapon);
    RunFrame(1.0 / 60.0);
    EXPECT_FALSE(kept);
}

TEST_F(AimingTest, APieceLeftOfTheCharacterIsMirroredAndFlippedBack) {
    SpawnCurrent();
    RunFrames(10, 1.0 / 60.0);
    engine::GameObject* object = Create("Left");
    object->GetTransform().SetPosition({P(E::Body).Position().x - 5.0f, 0.0f, 0.0f});
    auto* flip = object->AddComponent<WeaponTransformFlipToTobble>();
    // Adding the component is enough to mirror the piece; no frame or call has happened yet.
    EXPECT_LT(object->GetTransform().LocalScale().x, 0.0f);
    // The piece has not moved and is still left of the body, so this call reverses the current
    // state and does not work out the side again.
    flip->Flip();
    EXPECT_GT(object->GetTransform().LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace WeaponTests
