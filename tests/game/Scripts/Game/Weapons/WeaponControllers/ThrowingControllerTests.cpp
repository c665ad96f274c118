#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Weapons/RockContent.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Environment/WorldBounds.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTransformRotationByThrowingToWalls.h"
#include "game/Scripts/Game/Weapons/Typical/ThrowingWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/ThrowingWeaponTouchController.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::Weapons::Controls::Spawn::WeaponThrowItemLauncher;
using Game::Weapons::ElementsLimit::WeaponItemsLimiter;
using Game::Weapons::Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor;
using Game::Weapons::Touch::TouchTurret::WeaponTransformRotationByThrowingToWalls;
using Game::Weapons::Typical::ThrowingWeaponItem;
using Game::Weapons::WeaponControllers::ThrowingWeaponTouchController;

class ThrowingControllerTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        engine::Templates::Register("T/Stone", [](engine::GameObject& made) {
            made.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
            made.AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
        });
        engine::Templates::Register("T/Bodiless", [](engine::GameObject&) {});
        engine::Templates::Register("T/Thrower", [](engine::GameObject& made) {
            engine::GameObject* launcher = engine::GameObject::Create("Launcher", &made.GetTransform());
            launcher->AddComponent<WeaponThrowItemLauncher>()->itemTemplateVariants = {
                engine::AssetRef<engine::GameObject>("T/Stone")};
            made.AddComponent<ThrowingWeaponItem>()->Fill();
        });
        // A thrower with a 30-dot straight preview and the wall rotation (bound to it by Fill).
        engine::Templates::Register("T/WallThrower", [](engine::GameObject& made) {
            engine::GameObject* launcher = engine::GameObject::Create("Launcher", &made.GetTransform());
            launcher->AddComponent<WeaponThrowItemLauncher>()->itemTemplateVariants = {
                engine::AssetRef<engine::GameObject>("T/Stone")};
            engine::GameObject::Create("Trajectory", &made.GetTransform())
                ->AddComponent<WeaponTouchTurretTrajectoryPredictor>();
            engine::GameObject::Create("Walls", &made.GetTransform())
                ->AddComponent<WeaponTransformRotationByThrowingToWalls>();
            made.AddComponent<ThrowingWeaponItem>()->Fill();
        });
    }
    void TearDown() override {
        Basement::GameState::Forget();
        ControllerFixture::TearDown();
    }

    // The thrower with its controller for the settings' fields (a JSON fragment).
    ThrowingWeaponTouchController& Thrower(const std::string& fields, const char* path = "T/Thrower") {
        config = Weapon(R"({"weaponControllerSettings": {"$type": "ThrowingWeaponControllerSettings", )" +
                        fields + "}}");
        engine::GameObject* made = engine::Object::Instantiate(engine::Templates::Load(path));
        item = made->GetComponent<ThrowingWeaponItem>();
        item->Initialize("Thrower", config);
        controller = std::make_shared<ThrowingWeaponTouchController>();
        controller->Initialize(item, config->WeaponControllerSettings());
        item->onItemSpawned.Add([this](engine::GameObject* object) { thrown.push_back(object); });
        RunFrame();
        return *controller;
    }
    // Start, drag and release of finger 0; the velocity of the object thrown (per unit of mass).
    engine::Vector2 Throw(const engine::Vector2& from, const engine::Vector2& to) {
        controller->StartTouch(0, from);
        controller->UpdateTouch(0, to);
        controller->EndTouch(0, to);
        if (thrown.empty()) {
            return {0.0f, 0.0f};
        }
        return thrown.back()->GetComponent<engine::Rigidbody2D>()->Velocity();
    }

    std::shared_ptr<WeaponConfig> config;
    ThrowingWeaponItem* item = nullptr;
    std::shared_ptr<ThrowingWeaponTouchController> controller;
    std::vector<engine::GameObject*> thrown;
};

static void ExpectNear(const engine::Vector2& a, const engine::Vector2& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// A drag up to 0.5 keeps the start aim (straight down, or at the head); a longer one aims along the
// drag. The object starts where the touch began.
TEST_F(ThrowingControllerTest, ShortDragsKeepTheStartAimAndThrowsStartAtTheTouchStart) {
    ThrowingWeaponTouchController& control = Thrower(R"("throwForceCoeff": 8)");
    ExpectNear(Throw({1.0f, 1.0f}, {1.4f, 1.0f}), {0.0f, -8.0f}, "0.4 drag");
    const engine::Vector3 at = thrown.back()->GetTransform().Position();
    EXPECT_EQ(at, engine::Vector3(1.0f, 1.0f, 0.0f));
    ExpectNear(Throw({1.0f, 1.0f}, {2.0f, 1.0f}), {8.0f, 0.0f}, "1.0 drag");
    EXPECT_FALSE(control.Touched());

    SpawnCharacter();
    Thrower(R"("throwForceCoeff": 2, "aimToTobbleAtStart": true)");
    const engine::Vector2 head = P(Game::TobbleModule::TobbleBodyPartsEnum::Head).Position();
    const engine::Vector2 from = head + engine::Vector2(2.0f, 1.0f);
    ExpectNear(Throw(from, from + engine::Vector2(0.0f, 0.4f)), (head - from) * 2.0f, "at the head");
}

// With useConstThrowDistance a short and a long drag along one direction throw alike.
TEST_F(ThrowingControllerTest, ConstantDistanceThrowsEveryDragAlike) {
    Thrower(R"("throwForceCoeff": 6, "useConstThrowDistance": true)");
    ExpectNear(Throw({0.0f, 0.0f}, {0.6f, 0.8f}), {3.6f, 4.8f}, "short");
    ExpectNear(Throw({0.0f, 0.0f}, {3.0f, 4.0f}), {3.6f, 4.8f}, "long");
}

// Only finger 0 aims and throws: another finger is declined and its moves and lift change nothing.
TEST_F(ThrowingControllerTest, AnotherFingerIsDeclinedAndIgnored) {
    ThrowingWeaponTouchController& control = Thrower(R"("throwForceCoeff": 8)");
    EXPECT_EQ(control.StartTouch(0, {0.0f, 0.0f}), &control);
    EXPECT_EQ(control.StartTouch(1, {5.0f, 5.0f}), nullptr);
    control.UpdateTouch(1, {9.0f, 9.0f});
    control.EndTouch(1, {9.0f, 9.0f});
    EXPECT_TRUE(control.Touched());
    EXPECT_TRUE(thrown.empty());
    EXPECT_EQ(control.Position(), engine::Vector2(0.0f, 0.0f));
}

// A template without a limiter gets one of 10 that destroys nothing with the weapon; a thrown
// object without a body is removed and the throw fails naming it.
TEST_F(ThrowingControllerTest, TheAddedLimiterKeepsTenAndABodilessThrowIsRemovedAndRefused) {
    Thrower(R"("throwForceCoeff": 8)");
    auto* limiter = item->limiter.Get();
    ASSERT_NE(limiter, nullptr);
    EXPECT_EQ(limiter->limit, 10);
    EXPECT_FALSE(limiter->destroyItemsWithMe);
    EXPECT_FALSE(limiter->IsLimitPassed());

    item->itemsSpawners.front()->itemTemplateVariants = {engine::AssetRef<engine::GameObject>("T/Bodiless")};
    try {
        Throw({0.0f, 0.0f}, {0.0f, 0.0f});
        FAIL() << "a bodiless throw went ahead";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Not available Rigidbody2D component on item:Bodiless(Clone)");
    }
    RunFrame();
    EXPECT_EQ(engine::GameObject::Find("Bodiless(Clone)"), nullptr) << "the stray stayed";
}

// The landing angle is that of the first dot within a unit of a line (walls at -5 and 5, floor -9,
// roof 9), tested left, right, roof, floor; a dot beyond a line counts; a row near nothing gives 0.
TEST_F(ThrowingControllerTest, TheLandingAngleIsThatOfTheFirstDotNearALine) {
    MakeSceneBounds(6.0f);
    auto& row = Must(Create("Row")->AddComponent<WeaponTouchTurretTrajectoryPredictor>());
    auto& walls = Must(Create("Walls")->AddComponent<WeaponTransformRotationByThrowingToWalls>());
    EXPECT_FLOAT_EQ(walls.FindAngle(), 0.0f) << "no row";
    walls.trajectoryPredictor = &row;
    RunFrame();
    ASSERT_EQ(row.dots.size(), 30u);
    struct Case {
        engine::Vector2 start, direction;
        float angle;
        const char* what;
    };
    // Dots 1/15 apart; along (1, -1) from (3.5, -7) dot 11 is the first within 1 of the right wall
    // (dot 22 is the first near the floor).
    for (const Case& c :
         {Case{{0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, "inside"},
          Case{{3.5f, -7.0f}, {1.0f, -1.0f}, 90.0f, "right wall at dot 11"},
          Case{{-4.5f, 0.0f}, {1.0f, 0.0f}, 270.0f, "left wall"},
          Case{{0.0f, 8.5f}, {0.0f, 1.0f}, 180.0f, "roof"}, Case{{0.0f, -8.5f}, {0.0f, -1.0f}, 0.0f, "floor"},
          Case{{7.0f, 0.0f}, {1.0f, 0.0f}, 90.0f, "beyond the right wall"}}) {
        row.SetPosition(c.start);
        row.SetDirection(c.direction);
        row.DrawTrajectory();
        EXPECT_FLOAT_EQ(walls.FindAngle(), c.angle) << c.what;
    }
    float angle = -1.0f;
    EXPECT_FALSE(WeaponTransformRotationByThrowingToWalls::TryGetAngleNearToBound({0.0f, 0.0f}, angle));
    EXPECT_FLOAT_EQ(angle, 0.0f);
}

// With needRotationByTargetWall the thrown object lands turned to the wall its preview reaches; a
// weapon without the wall rotation keeps the aim's angle.
TEST_F(ThrowingControllerTest, AThrowAtTheRightWallTurnsTheObjectTo90) {
    // An arena of walls at -5 and 5 with no camera of its own (touches stay world points).
    engine::GameObject* arena = Create("WorldBounds");
    arena->SetActive(false);
    auto* world = arena->AddComponent<Game::Environment::WorldBounds>();
    const auto marker = [&](const char* name, float x, float y) {
        engine::GameObject* at = Create(name, &arena->GetTransform());
        at->GetTransform().SetPosition({x, y, 0.0f});
        return engine::Ref<engine::Transform>(&at->GetTransform());
    };
    world->roofLevel = marker("Roof", 0.0f, 5.0f);
    world->floorLevel = marker("Floor", 0.0f, -5.0f);
    world->leftWall = marker("Left", -5.0f, 0.0f);
    world->rightWall = marker("Right", 5.0f, 0.0f);
    arena->SetActive(true);
    Create("SceneBounds")->AddComponent<Game::Environment::SceneBounds>()->worldBounds =
        engine::Ref<Game::Environment::WorldBounds>(world);
    ThrowingWeaponTouchController& control =
        Thrower(R"("throwForceCoeff": 8, "needRotationByTargetWall": true)", "T/WallThrower");
    auto& walls = Must(item->WeaponTransformRotationByThrowingToWalls());
    EXPECT_TRUE(walls.trajectoryPredictor == item->WeaponTouchTurretTrajectoryPredictor())
        << "Fill bound the rotation to the preview";
    control.StartTouch(0, {4.5f, 0.0f});  // the row starts half a unit from the right wall
    RunFrame();
    control.EndTouch(0, {4.5f, 0.0f});
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_NEAR(thrown.back()->GetTransform().EulerAngles().z, 90.0f, 1e-3f);

    thrown.clear();
    Thrower(R"("throwForceCoeff": 8, "needRotationByTargetWall": true)");
    Throw({0.0f, 0.0f}, {-1.0f, 1.0f});
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_NEAR(thrown.back()->GetTransform().EulerAngles().z, 135.0f, 1e-3f) << "the aim's angle";
}

// The shipped rock thrown without a drag flies at the character's head and hurts it.
TEST_F(ThrowingControllerTest, TheShippedRockThrownAtTheHeadHitsAndPaysCoins) {
    Content::RockContent::Register();
    SpawnCharacter();
    RunFrames(120);
    auto record = engine::Resources::Load<WeaponConfig>("Configs/Weapons/Rock");
    ASSERT_NE(record, nullptr);
    engine::GameObject* made =
        engine::Object::Instantiate(engine::Templates::Load(Content::RockContent::Rock));
    auto* rock = made->GetComponent<ThrowingWeaponItem>();
    rock->Initialize("Rock", record);
    controller = std::make_shared<ThrowingWeaponTouchController>();
    controller->Initialize(rock, record->WeaponControllerSettings());
    RunFrame();
    const float health = Damage().Health();
    const engine::Vector2 head = P(Game::TobbleModule::TobbleBodyPartsEnum::Head).Position();
    const engine::Vector2 from = head + engine::Vector2(1.5f, 0.5f);
    controller->StartTouch(0, from);
    RunFrame();
    auto* preview = rock->WeaponTouchTurretTrajectoryPredictor();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->GetGameObject().ActiveSelf());
    const auto dots = preview->GetDotPositions();
    ASSERT_EQ(dots.size(), 20u);
    EXPECT_LT(dots[19].x, from.x) << "the row heads for the character";
    controller->EndTouch(0, from);
    EXPECT_FALSE(preview->GetGameObject().ActiveSelf());
    Run(1.0, 1.0 / 60.0);
    EXPECT_LT(Damage().Health(), health);
    EXPECT_NE(std::find_if(journal.begin(), journal.end(),
                           [](const std::string& line) { return line.rfind("hit coins Rock", 0) == 0; }),
              journal.end())
        << ::testing::PrintToString(journal);
}

}  // namespace
}  // namespace ControllerTests
