#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponJumpToTobbleController.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"

namespace WeaponTests {
namespace {

using Game::Weapons::Controls::Physics::WeaponJumpToTobbleController;

class JumpToCharacterTest : public TobbleTests::TobbleCurrentCharacterFixture {
protected:
    // A box toy at x, its bottom at height y, that hops every second.
    WeaponJumpToTobbleController* MakeToy(float x, float y) {
        engine::GameObject* toy = Create("Toy");
        toy->SetLayer(engine::LayerMask::NameToLayer("Default"));
        toy->GetTransform().SetPosition({x, y + 0.25f * L, 0.0f});
        toy->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.5f, 0.5f) * L);
        toy->AddComponent<engine::Rigidbody2D>()->SetMass(2.0f);
        auto* jump = toy->AddComponent<WeaponJumpToTobbleController>();
        jump->jumpForce = 3.0f * L;
        jump->timeBetweenJumps = 1.0f;
        return jump;
    }
    static float Rising(const WeaponJumpToTobbleController& jump) {
        return jump.targetRigidBody->Velocity().y;
    }
    // Frames until the toy rises (or the seconds pass); the seconds it took.
    double UntilJump(const WeaponJumpToTobbleController& jump, double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            RunFrame(1.0 / 60.0);
            if (Rising(jump) > 1.0f) {
                return t;
            }
        }
        return -1.0;
    }
};

TEST_F(JumpToCharacterTest, TheJumpLeansTowardsTheBody) {
    // Ten units to the right with the default bend: about 5.7 degrees off the vertical.
    const engine::Vector3 direction =
        WeaponJumpToTobbleController::JumpDirection({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f}, 0.01f);
    EXPECT_NEAR(std::atan2(direction.x, direction.y) * 57.29578f, 5.71f, 0.01f);
    EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-6f);
    // Straight down onto the toy by exactly one unit of bend: no direction at all.
    EXPECT_EQ(WeaponJumpToTobbleController::JumpDirection({0.0f, 100.0f, 0.0f}, {0.0f, 0.0f}, 0.01f),
              engine::Vector3());
}

TEST_F(JumpToCharacterTest, AToyHopsOnlyOnTheGroundAndWhileTheCharacterCanBeReached) {
    WeaponJumpToTobbleController* noCharacter = MakeToy(-4.0f * L, 0.0f);
    EXPECT_LT(UntilJump(*noCharacter, 2.5), 0.0);
    engine::Object::DestroyImmediate(&noCharacter->GetGameObject());

    characters->current = &Spawn({3.0f * L, 0.05f});
    RunFrames(30, 1.0 / 60.0);
    // High in the air it falls, lands and hops within its interval and a frame of landing.
    WeaponJumpToTobbleController* toy = MakeToy(-4.0f * L, 3.0f * L);
    const double jumpedAfter = UntilJump(*toy, 4.0);
    ASSERT_GT(jumpedAfter, 1.0);
    EXPECT_GT(toy->targetRigidBody->Velocity().x, 0.0f);  // towards the character
    // Knocked out: no hop until the character can be reached again.
    RunFrames(240, 1.0 / 60.0);
    characters->isKilled = true;
    EXPECT_LT(UntilJump(*toy, 3.0), 0.0);
    characters->isKilled = false;
    EXPECT_GT(UntilJump(*toy, 1.5), 0.0);
}

}  // namespace
}  // namespace WeaponTests
