/*
 * Checks where a touch-driven weapon aims when a touch starts: at the finger, or at the current
 * character's body if the flag asks for it and a character exists. Every weapon stands at (-4, 6),
 * so each expected vector is the target minus that point. The character is spawned partway
 * through, which lets one test cover both situations.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTransformRotationFromTouch.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"

namespace WeaponTests {
namespace {

using engine::Vector2;
using Game::Weapons::Touch::WeaponTransformRotationFromTouch;

// The aim at the character's body when a touch starts, with the headless character as the current one.
class AimAtCharacterTest : public TobbleTests::TobbleCurrentCharacterFixture {
protected:
    WeaponTransformRotationFromTouch* MakeAim(bool aimToTobbleAtStart) {
        engine::GameObject* object = Create("Turret");
        object->GetTransform().SetPosition(engine::Vector3(-4.0f, 6.0f, 0.0f));
        auto* aim = object->AddComponent<WeaponTransformRotationFromTouch>();
        aim->aimToTobbleAtStart = aimToTobbleAtStart;
        aim->aimIgnoreAreaRadius = 100.0f;  // the start ignores it
        return aim;
    }
};

TEST_F(AimAtCharacterTest, StartAimsAtTheBodyOnlyWhenAskedAndACharacterExists) {
    // Level with the weapon, so aiming at the finger gives (2, 6) - (-4, 6) = (6, 0).
    const Vector2 finger(2.0f, 6.0f);
    auto* noCharacter = MakeAim(true);
    noCharacter->StartTouch(finger);
    EXPECT_EQ(noCharacter->AimVector(), Vector2(6.0f, 0.0f));

    SpawnCurrent();
    const Vector2 body = P(E::Body).Position();
    // If the body stood at the finger, both targets would give the same vector and the checks
    // below would prove nothing.
    ASSERT_NE(body, finger);
    auto* notAsked = MakeAim(false);
    notAsked->StartTouch(finger);
    EXPECT_EQ(notAsked->AimVector(), Vector2(6.0f, 0.0f));

    auto* asked = MakeAim(true);
    asked->StartTouch(finger);
    EXPECT_EQ(asked->AimVector(), body - Vector2(-4.0f, 6.0f));
    const engine::Vector3 right = asked->GetTransform().Right();
    const Vector2 toBody = (body - Vector2(-4.0f, 6.0f)).Normalized();
    EXPECT_NEAR(right.x, toBody.x, 1e-4f);
    EXPECT_NEAR(right.y, toBody.y, 1e-4f);

    // The following moves aim at the finger again.
    asked->aimIgnoreAreaRadius = 0.0f;
    asked->UpdateTouch(finger);
    EXPECT_EQ(asked->AimVector(), Vector2(6.0f, 0.0f));
}

}  // namespace
}  // namespace WeaponTests
