#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyMotionByTrajectory.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryDrawerByTouch.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Common::UpdaterSystem::Updater;
using Game::Weapons::Controls::Physics::WeaponRigidBodyMotionByTrajectory;
using Game::Weapons::Touch::TouchTurret::WeaponTrajectoryDrawerByTouch;

class DrawnTrajectoryTest : public ControllerFixture {
protected:
    void SetUp() override { ControllerFixture::SetUp(); }
    void TearDown() override {
        Basement::GameState::Forget();
        ControllerFixture::TearDown();
    }
    WeaponTrajectoryDrawerByTouch& Drawer() {
        return *Create("Drawer")->AddComponent<WeaponTrajectoryDrawerByTouch>();
    }
    static int Shown(const WeaponTrajectoryDrawerByTouch& drawer) {
        int shown = 0;
        for (const auto& dot : drawer.dots) {
            shown += dot->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
};

// Dots are laid under the finger at least `step` (2) apart: 1.9 is too close, 2 is not; no more
// than the pool's 30; after a reset the first dot still keeps its distance from the last one.
TEST_F(DrawnTrajectoryTest, TheDrawnRowKeepsItsStepAndItsCountAndResetsBesideTheLastDot) {
    WeaponTrajectoryDrawerByTouch& drawer = Drawer();
    ASSERT_EQ(drawer.dots.size(), 30u);
    EXPECT_EQ(Shown(drawer), 0);
    drawer.DrawTrajectory({0.0f, 0.0f});
    drawer.DrawTrajectory({1.9f, 0.0f});
    drawer.DrawTrajectory({2.0f, 0.0f});
    EXPECT_EQ(drawer.TrajectoryDots(),
              (std::vector<engine::Vector3>{{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}));
    for (int i = 2; i < 40; ++i) {
        drawer.DrawTrajectory({2.0f * static_cast<float>(i), 0.0f});
    }
    EXPECT_EQ(drawer.TrajectoryDots().size(), 30u);
    EXPECT_EQ(Shown(drawer), 30);
    drawer.ResetTrajectory();
    EXPECT_TRUE(drawer.TrajectoryDots().empty());
    EXPECT_EQ(Shown(drawer), 0);
    drawer.DrawTrajectory({58.5f, 0.0f});  // 0.5 from the last dot of the earlier path
    EXPECT_TRUE(drawer.TrajectoryDots().empty());
    drawer.DrawTrajectory({0.0f, 0.0f});
    EXPECT_EQ(drawer.TrajectoryDots().size(), 1u);
}

// A body on a straight path of three dots follows it and is lost once, past its last dot; the
// fade-out hides the drawn dots one by one and survives a reset of the path while it runs.
TEST_F(DrawnTrajectoryTest, TheFollowerIsLostOncePastItsLastDotAndTheFadeSurvivesAReset) {
    WeaponTrajectoryDrawerByTouch& drawer = Drawer();
    for (int i = 0; i < 3; ++i) {
        drawer.DrawTrajectory({2.0f * static_cast<float>(i), 1.0f});
    }
    engine::GameObject* item = Create("Item");
    item->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    auto* follower = item->AddComponent<WeaponRigidBodyMotionByTrajectory>();
    follower->Trajectory = &drawer;
    int lost = 0;
    follower->LostTrajectoryEvent.Add([&lost] { ++lost; });
    follower->ResetDefaults();
    EXPECT_EQ(item->GetTransform().Position(), engine::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(follower->CurrentDotIndex(), 1);
    Updater::Instance().CustomUpdate(0.0f);  // no time: heading straight at the dot, no NaN
    const engine::Vector2 velocity = item->GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(velocity.x, 10.0f, 1e-4f);
    EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);
    drawer.ResetTrajectory();  // under the running fade-out
    drawer.DrawTrajectory({0.0f, 1.0f});
    drawer.DrawTrajectory({2.0f, 1.0f});
    drawer.DrawTrajectory({4.0f, 1.0f});
    for (int frame = 0; frame < 60 && !follower->LostTrajectory(); ++frame) {
        RunFrame(1.0 / 60.0);
        Updater::Instance().CustomUpdate(1.0f / 60.0f);
    }
    EXPECT_TRUE(follower->LostTrajectory());
    EXPECT_GT(item->GetTransform().Position().x, 3.0f);
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame(1.0 / 60.0);
        Updater::Instance().CustomUpdate(1.0f / 60.0f);
    }
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(Shown(drawer), 0) << "the fade-out of the first path hid the same pool dots";
}

// A drawn path is never extended by the drawer itself. A caller that sets the extension's start and
// step and runs it gets one dot each 0.2 s in front of the path until the next would leave the arena
// (walls at -5 and 5), taken from the pool from its next extension index on, and the action once; a
// reset stops a running extension; a start outside the arena ends the extension at once.
TEST_F(DrawnTrajectoryTest, ThePathIsExtendedOnlyByItsCallerToTheArenaEdge) {
    MakeSceneBounds(6.0f);
    WeaponTrajectoryDrawerByTouch& drawer = Drawer();
    int done = 0;
    drawer.addDotsWasSpawnedAction.Add([&done] { ++done; });
    for (float x : {0.0f, 2.0f, 4.0f}) {
        drawer.DrawTrajectory({x, 0.0f});
    }
    for (int frame = 0; frame < 20; ++frame) {
        RunFrame(0.1);
    }
    EXPECT_EQ(drawer.TrajectoryDots().size(), 3u) << "no extension of its own";
    EXPECT_FALSE(drawer.AddDotsWasSpawned());
    EXPECT_EQ(done, 0);

    drawer.ResetTrajectory();
    for (float x : {0.0f, 2.0f, 4.0f}) {
        drawer.DrawTrajectory({x, 0.0f});
    }
    drawer.SetAdditionalDots({-2.0f, 1.0f}, {-2.0f, 0.0f});
    drawer.CreateAdditionalDots();
    RunFrame(0.1);
    EXPECT_EQ(drawer.TrajectoryDots().size(), 3u) << "the first extra dot comes after 0.2 s";
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame(0.1);
    }
    ASSERT_EQ(drawer.TrajectoryDots().size(), 5u);
    EXPECT_EQ(drawer.TrajectoryDots()[0], engine::Vector3(-4.0f, 1.0f, 0.0f));
    EXPECT_EQ(drawer.TrajectoryDots()[1], engine::Vector3(-2.0f, 1.0f, 0.0f));
    EXPECT_TRUE(drawer.AddDotsWasSpawned());
    EXPECT_EQ(done, 1);

    drawer.ResetTrajectory();
    drawer.SetAdditionalDots({0.0f, -3.0f}, {1.0f, 0.0f});
    drawer.CreateAdditionalDots();
    RunFrame(0.25);
    EXPECT_EQ(drawer.TrajectoryDots().size(), 1u);
    drawer.ResetTrajectory();
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame(0.1);
    }
    EXPECT_TRUE(drawer.TrajectoryDots().empty()) << "the reset left the extension running";

    drawer.SetAdditionalDots({30.0f, 0.0f}, {1.0f, 0.0f});
    drawer.CreateAdditionalDots();
    EXPECT_TRUE(drawer.AddDotsWasSpawned()) << "outside the arena: done at once";
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(drawer.TrajectoryDots().empty());
}

}  // namespace
}  // namespace ControllerTests
