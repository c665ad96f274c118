#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponCaptureController.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponClingingItem.h"
#include "tests/game/Scripts/Game/Weapons/TobbleManipulation/ManipulationFixture.h"

namespace ManipulationTests {
namespace {

using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::Weapons::Typical::WeaponClingingItem;
using Game::Weapons::Typical::WeaponStickyItem;

class ClingingItemTest : public ManipulationFixture {
protected:
    // Well above the fixture's floor (its top at y = 0).
    static constexpr float Air = 12.0f;

    // A small dynamic ball without gravity that clings, fed its collisions by a relay.
    WeaponClingingItem& Dart(const char* name, engine::Vector2 at) {
        engine::GameObject* object = Create(name);
        object->GetTransform().SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        auto* item = object->AddComponent<WeaponClingingItem>();
        object->AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions.emplace_back(item);
        return *item;
    }
    static void Throw(WeaponClingingItem& item, engine::Vector2 velocity) {
        item.GetGameObject().GetComponent<engine::Rigidbody2D>()->SetVelocity(velocity);
    }
    // Frames until the item clings or the time is up.
    bool RunUntilClung(WeaponClingingItem& item, double seconds = 1.0) {
        for (double t = 0.0; t < seconds && item.ClingJoint() == nullptr; t += 0.02) {
            RunFrame(0.02);
        }
        return item.ClingJoint() != nullptr;
    }
};

// Too slow does not cling and, without `isCooldownNeeded`, leaves the next strike free; a glancing
// strike (70 degrees off the normal, |cos| 0.34) always starts the cooldown; a square fast one
// clings to the wall's body with the item at rest.
TEST_F(ClingingItemTest, OnlyAFastSquareStrikeClings) {
    Body("Target", "Default", {0.0f, Air}, true)
        ->GetComponent<engine::BoxCollider2D>()
        ->SetSize({1.0f, 8.0f});
    struct Case {
        const char* name;
        float speed;
        float degreesOffNormal;
        bool clings;
        bool cooldown;
    };
    const Case cases[] = {
        {"Slow", 9.0f, 0.0f, false, false},
        {"Glancing", 12.0f, 70.0f, false, true},
        {"Square", 12.0f, 0.0f, true, false},
    };
    float y = Air - 3.0f;
    for (const Case& c : cases) {
        WeaponClingingItem& item = Dart(c.name, {2.0f, y});
        item.clingCooldown = 5;
        // The darts stay in the scene until the fixture's end, so their counts must outlive the test.
        const auto deactivated = std::make_shared<int>(0);
        item.DeactivationEvent.Add([deactivated] { ++*deactivated; });
        const float radians = c.degreesOffNormal * 0.017453292f;
        Throw(item, {-c.speed * std::cos(radians), c.speed * std::sin(radians)});
        EXPECT_EQ(RunUntilClung(item, 0.5), c.clings) << c.name;
        EXPECT_EQ(item.IsCooldownActive(), c.cooldown) << c.name;
        EXPECT_EQ(*deactivated > 0, !c.clings) << c.name;
        if (c.clings) {
            const auto* body = item.GetGameObject().GetComponent<engine::Rigidbody2D>();
            EXPECT_LT(body->Velocity().Magnitude(), 0.5f) << c.name;
        }
        y += 3.0f;
    }
    WeaponClingingItem& again = Dart("Again", {2.0f, Air - 3.0f});
    Throw(again, {-9.0f, 0.0f});
    RunUntilClung(again, 0.3);
    Throw(again, {-12.0f, 0.0f});
    Body("Back", "Default", {4.0f, Air - 3.0f}, true);
    EXPECT_TRUE(RunUntilClung(again, 1.0)) << "the bounce back clings without a cooldown";
}

// The joint holds in its first second under a pull above its break force, then breaks: the item
// lets go once and cools down.
TEST_F(ClingingItemTest, TheJointIsUnbreakableForASecondThenBreaks) {
    Body("Target", "Default", {0.0f, Air}, true);
    WeaponClingingItem& item = Dart("Dart", {1.5f, Air});
    item.clingCooldown = 5;
    const auto letGo = std::make_shared<int>(0);  // the dart lets go again when the fixture ends
    item.ItemWasUnClungEvent.Add([letGo] { ++*letGo; });
    Throw(item, {-20.0f, 0.0f});
    ASSERT_TRUE(RunUntilClung(item));
    auto* body = item.GetGameObject().GetComponent<engine::Rigidbody2D>();
    auto pull = [&](double seconds) {
        for (double t = 0.0; t < seconds; t += 0.02) {
            body->AddForce({600.0f, 0.0f});
            RunFrame(0.02);
        }
    };
    pull(0.9);
    EXPECT_NE(item.ClingJoint(), nullptr);
    EXPECT_EQ(*letGo, 0);
    pull(0.5);
    EXPECT_EQ(item.ClingJoint(), nullptr);
    EXPECT_EQ(*letGo, 1);
    EXPECT_TRUE(item.IsCooldownActive());
}

// Two darts on the character count two weapons holding it; letting one go counts one, destroying
// the other none; the first, clinging again, counts once more. The character's destruction frees
// what clings on its layer only.
TEST_F(ClingingItemTest, ClingsOnTheCharacterCaptureOnceEachAndLetGoWhenItGoes) {
    SpawnCharacter();
    Run(1.0);
    auto& capture = *characterService->current->WeaponCapture();
    const engine::Vector2 body = P(TobbleBodyPartsEnum::Body).Position();
    WeaponClingingItem& first = Dart("First", body + engine::Vector2(4.0f, 0.3f));
    WeaponClingingItem& second = Dart("Second", body + engine::Vector2(-4.0f, -0.3f));
    for (WeaponClingingItem* item : {&first, &second}) {
        item->captureTobble = true;
    }
    Throw(first, {-40.0f, 0.0f});
    Throw(second, {40.0f, 0.0f});
    ASSERT_TRUE(RunUntilClung(first));
    ASSERT_TRUE(RunUntilClung(second));
    EXPECT_EQ(capture.Count(), 2);
    first.UnCling();
    EXPECT_EQ(capture.Count(), 1);
    engine::Object::Destroy(&second.GetGameObject());
    RunFrame(0.02);
    EXPECT_EQ(capture.Count(), 0);
    Run(0.1);  // the cooldown of 0 s is over
    const engine::Vector2 now = P(TobbleBodyPartsEnum::Body).Position();
    first.GetGameObject().GetComponent<engine::Rigidbody2D>()->SetPosition(now + engine::Vector2(4.0f, 0.3f));
    Throw(first, {-40.0f, 0.0f});
    ASSERT_TRUE(RunUntilClung(first));
    EXPECT_EQ(capture.Count(), 1);

    Body("Wall", "Default", {-20.0f, 12.0f}, true);
    WeaponClingingItem& onWall = Dart("OnWall", {-18.0f, 12.0f});
    Throw(onWall, {-20.0f, 0.0f});
    ASSERT_TRUE(RunUntilClung(onWall));
    characterService->Destroyed();
    EXPECT_EQ(first.ClingJoint(), nullptr);
    EXPECT_NE(onWall.ClingJoint(), nullptr);
    EXPECT_EQ(capture.Count(), 0);
}

// A body touching the sticky object twice is glued once; the sticky object's destruction frees it.
TEST_F(ClingingItemTest, AStickyObjectGluesEachBodyOnce) {
    engine::GameObject* glue = Body("Glue", "Default", {0.0f, 0.0f});
    auto* sticky = glue->AddComponent<WeaponStickyItem>();
    sticky->stickyRigidbody = glue->GetComponent<engine::Rigidbody2D>();
    sticky->velocityDamping = 0.5f;
    glue->AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions.emplace_back(sticky);
    engine::GameObject* ball = Body("Ball", "Default", {2.0f, 0.0f});
    auto* ballBody = ball->GetComponent<engine::Rigidbody2D>();
    ballBody->SetVelocity({-10.0f, 0.0f});
    Run(0.5);
    ASSERT_EQ(sticky->Joints().size(), 1u);
    EXPECT_EQ(&sticky->Joints()[0]->GetGameObject(), ball);
    sticky->Stick(ballBody);
    EXPECT_EQ(sticky->Joints().size(), 1u);
    EXPECT_EQ(ball->GetComponents<engine::FixedJoint2D>().size(), 1u);
    engine::Object::Destroy(glue);
    Run(0.1);
    EXPECT_TRUE(ball->GetComponents<engine::FixedJoint2D>().empty());
}

}  // namespace
}  // namespace ManipulationTests
