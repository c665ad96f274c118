#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyMotionByTrajectory.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryDrawerByTouch.h"
#include "tests/game/Scripts/Game/Weapons/Controllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Common::UpdaterSystem::Updater;
using Game::Weapons::Controls::Physics::WeaponRigidBodyMotionByTrajectory;
using Game::Weapons::Touch::TouchTurret::WeaponTrajectoryDrawerByTouch;

class DrawnTrajectoryTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        Updater::ResetInstance();
    }
    void TearDown() override {
        Updater::ResetInstance();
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

}  // namespace
}  // namespace ControllerTests
