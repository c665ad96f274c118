#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemSpawner.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponThrowItemLauncher.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurret.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::Weapons::Touch::TouchTurret::WeaponTouchTurret;
using Game::Weapons::Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor;

class TouchTurretTest : public ControllerFixture {
protected:
    // A turret with a throw launcher and a dot row below it, and a placed spawner beside them.
    WeaponTouchTurret& Turret() {
        engine::GameObject* turret = Create("Turret");
        engine::GameObject* launcher = Create("Launcher", &turret->GetTransform());
        throwLauncher = launcher->AddComponent<Game::Weapons::Controls::Spawn::WeaponThrowItemLauncher>();
        engine::GameObject* row = Create("Row", &turret->GetTransform());
        predictor = row->AddComponent<WeaponTouchTurretTrajectoryPredictor>();
        engine::GameObject* spawner = Create("Spawner", &turret->GetTransform());
        spawner->AddComponent<Game::Weapons::Controls::Spawn::WeaponItemSpawner>()->spawnOnEnable = false;
        return *turret->AddComponent<WeaponTouchTurret>();
    }

    Game::Weapons::Controls::Spawn::WeaponThrowItemLauncher* throwLauncher = nullptr;
    WeaponTouchTurretTrajectoryPredictor* predictor = nullptr;
};

// Binding fills the missing launcher and row from the children; Fill takes every spawner below the
// turret; a copy's references point at the copy's own children.
TEST_F(TouchTurretTest, BindingFindsTheLauncherAndRowAndFillTakesEverySpawner) {
    WeaponTouchTurret& turret = Turret();
    turret.Initialize(nullptr, nullptr);
    EXPECT_TRUE(turret.launcher == throwLauncher);
    EXPECT_TRUE(turret.trajectory == predictor);
    turret.Fill();
    EXPECT_EQ(turret.itemsSpawners.size(), 2u);

    auto* copy = engine::Object::Instantiate(&turret);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->launcher.Get(), nullptr);
    EXPECT_NE(copy->launcher.Get(), turret.launcher.Get());
    EXPECT_EQ(&copy->launcher->GetTransform().Parent()->GetGameObject(), &copy->GetGameObject());
    ASSERT_EQ(copy->itemsSpawners.size(), 2u);
    EXPECT_NE(copy->itemsSpawners[0].Get(), turret.itemsSpawners[0].Get());
}

// The turret's orientation by its aim: mirrored by the aim's x sign (the depth scale stays 1),
// along the right axis, by the up axis turned against the aim, or snapped to the nearest axis.
TEST_F(TouchTurretTest, TheTurretTurnsOrMirrorsByItsAim) {
    WeaponTouchTurret& turret = Turret();
    engine::Transform& own = turret.GetTransform();
    struct Case {
        bool flip, rotate, useUp, clamp;
        engine::Vector2 aim;
        engine::Vector3 scale, right;
        const char* what;
    };
    const std::vector<Case> cases{
        {true, true, false, false, {2.0f, 1.0f}, {-1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, "flip right"},
        {true, true, false, false, {-2.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, "flip left"},
        {false, false, false, false, {0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, "no turn"},
        {false, true, false, false, {0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, "right axis"},
        {false, true, true, false, {1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, "up against"},
        {false, true, false, true, {-3.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, "snapped"},
    };
    for (const Case& c : cases) {
        own.SetLocalScale({1.0f, 1.0f, 1.0f});
        own.SetRotation(engine::Quaternion::Identity());
        turret.isFlipTransformByDirectionX = c.flip;
        turret.rotateTransformByAim = c.rotate;
        turret.rotateTransformByAimUseUp = c.useUp;
        turret.rotateTransformByAimClamp = c.clamp;
        turret.SetAimVector(c.aim);
        turret.SetTransformRotation();
        EXPECT_EQ(own.LocalScale(), c.scale) << c.what;
        const engine::Vector3 right = own.Right();
        EXPECT_NEAR(right.x, c.right.x, 1e-4f) << c.what;
        EXPECT_NEAR(right.y, c.right.y, 1e-4f) << c.what;
    }
}

}  // namespace
}  // namespace ControllerTests
