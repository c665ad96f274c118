#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryPredictor.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::Weapons::Touch::TouchTurret::TrajectoryType;
using Game::Weapons::Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor;

class TrajectoryPredictorTest : public ControllerFixture {
protected:
    WeaponTouchTurretTrajectoryPredictor& Row(TrajectoryType type, int existingDots = 0) {
        engine::GameObject* object = Create("Row");
        for (int i = 0; i < existingDots; ++i) {
            engine::GameObject* dot = engine::GameObject::Create("Kept", &object->GetTransform());
            dot->GetTransform().SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
            dot->AddComponent<engine::SpriteRenderer>();
        }
        auto* row = object->AddComponent<WeaponTouchTurretTrajectoryPredictor>();
        row->trajectoryType = type;
        RunFrame();
        return *row;
    }
    static void Near(const engine::Vector2& a, const engine::Vector2& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    }
};

// 30 dots over 2 s by default, the missing ones made smaller and smaller ("TrajectoryDot", scale
// 1 / (1 + 0.1 i), order 2); kept children keep their scale.
TEST_F(TrajectoryPredictorTest, TheRowMakesItsMissingDotsSmallerByIndex) {
    WeaponTouchTurretTrajectoryPredictor& row = Row(TrajectoryType::Linear, 2);
    ASSERT_EQ(row.dots.size(), 30u);
    EXPECT_FLOAT_EQ(row.DeltaTime(), 1.0f / 15.0f);
    EXPECT_EQ(row.dots[0]->GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(row.dots[9]->GetGameObject().Name(), "TrajectoryDot");
    EXPECT_NEAR(row.dots[9]->GetTransform().LocalScale().x, 1.0f / 1.9f, 1e-6f);
    EXPECT_EQ(row.dots[9]->SortingOrder(), 2);
}

// Linear normalises its direction: (3, 4) places the dots 1/15 unit apart along (0.6, 0.8).
// Parabolic keeps it as the start velocity and adds half the world's gravity x t^2.
TEST_F(TrajectoryPredictorTest, LinearAndParabolicRowsAreTheClosedFormPath) {
    WeaponTouchTurretTrajectoryPredictor& straight = Row(TrajectoryType::Linear);
    straight.SetPosition({1.0f, 1.0f});
    straight.SetDirection({3.0f, 4.0f});
    straight.DrawTrajectory();
    auto points = straight.GetDotPositions();
    Near(points[0], {1.0f, 1.0f}, "start");
    Near(points[1], {1.0f + 0.6f / 15.0f, 1.0f + 0.8f / 15.0f}, "dot 1");
    straight.SetDirection({0.0f, 0.0f});
    EXPECT_EQ(straight.Direction(), engine::Vector2(0.0f, 0.0f));

    WeaponTouchTurretTrajectoryPredictor& arc = Row(TrajectoryType::Parabolic);
    arc.SetPosition({0.0f, 0.0f});
    arc.SetDirection({3.0f, 4.0f});
    RunFrame();  // drawn by its own frame
    points = arc.GetDotPositions();
    const float t = 29.0f / 15.0f;
    const engine::Vector2 g = engine::Physics2D::Gravity();
    Near(points[29], {3.0f * t + 0.5f * g.x * t * t, 4.0f * t + 0.5f * g.y * t * t}, "dot 29");
}

// A row without dots to draw (count 0) draws nothing instead of dots at infinity.
TEST_F(TrajectoryPredictorTest, ARowOfNoDotsDrawsNothing) {
    engine::GameObject* object = Create("Empty");
    auto* row = object->AddComponent<WeaponTouchTurretTrajectoryPredictor>();
    row->dotsCount = 0;
    RunFrame();
    EXPECT_TRUE(row->dots.empty());
    EXPECT_EQ(row->DeltaTime(), 0.0f);
    row->DrawTrajectory();
}

// Hiding twice fades once; showing during a half-done hide first completes the hide (every dot at
// the fade colour), then fades back to the base colour over the fade's duration.
TEST_F(TrajectoryPredictorTest, FadesCompleteTheRunningOneAndHideOnlyOnce) {
    WeaponTouchTurretTrajectoryPredictor& row = Row(TrajectoryType::Linear);
    row.fadeColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    const auto alpha = [&row](std::size_t dot) { return row.dots[dot]->GetColor().a; };
    row.EnableDots();  // shown already: nothing to do
    RunFrames(3, 0.1);
    EXPECT_EQ(alpha(0), 1.0f);
    row.DisableDots();
    RunFrames(3, 0.1);  // the fade counts from the frame after it was made
    const float halfway = alpha(0);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    EXPECT_EQ(alpha(29), halfway);
    row.DisableDots();
    EXPECT_TRUE(row.IsDotsFaded());
    RunFrame(0.05);
    EXPECT_LE(alpha(0), halfway) << "a second hide restarted the fade";
    row.EnableDots();
    EXPECT_EQ(alpha(0), 0.0f) << "the running hide was not completed first";
    EXPECT_EQ(alpha(29), 0.0f);
    EXPECT_FALSE(row.IsDotsFaded());
    RunFrames(7, 0.1);
    EXPECT_EQ(alpha(0), 1.0f);
    EXPECT_EQ(alpha(29), 1.0f);
}

// The predicted row steps from the object along its right axis: 20 units/s over 30 dots in 2 s puts
// the dots 4/3 apart, 2/3 with a converter at 0.5; Parabolic takes the row's gravity into the
// velocity before each move. It is drawn on the Updater's pass, and its dots show when it starts.
TEST_F(TrajectoryPredictorTest, ThePredictedRowIsAnEulerStepPerDot) {
    Common::UpdaterSystem::Updater::ResetInstance();
    engine::GameObject* object = Create("Predicted");
    object->GetTransform().SetPosition(engine::Vector3(1.0f, 2.0f, 0.0f));
    object->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto* row = object->AddComponent<Game::Weapons::Touch::TouchTurret::WeaponTrajectoryPredictor>();
    ASSERT_EQ(row->dots.size(), 30u);
    EXPECT_FALSE(row->dots[5]->GetGameObject().ActiveSelf());
    RunFrame();
    EXPECT_TRUE(row->dots[5]->GetGameObject().ActiveSelf());
    Common::UpdaterSystem::Updater::Instance().CustomUpdate(0.02f);
    const auto at = [&row](std::size_t i) {
        const engine::Vector3 p = row->dots[i]->GetTransform().Position();
        return engine::Vector2(p.x, p.y);
    };
    Near(at(0), {1.0f, 2.0f}, "dot 0 at the object");
    Near(at(3), {1.0f, 2.0f + 4.0f}, "three steps of 4/3");
    auto* converter = object->AddComponent<Game::Weapons::Touch::WeaponTouchLengthConverter>();
    converter->ConverterValue(0.5f);
    row->touchLengthConverterComponent = converter;
    row->DrawTrajectory(false);
    Near(at(3), {1.0f, 2.0f + 2.0f}, "three steps of 2/3");
    row->DrawTrajectory(true);
    // v1 = 10 - 2, v2 = 10 - 4: the first move already carries one step of gravity.
    const float dt = 1.0f / 15.0f;
    Near(at(2), {1.0f, 2.0f + (10.0f - 2.0f) * dt + (10.0f - 4.0f) * dt}, "gravity before the move");
    Common::UpdaterSystem::Updater::ResetInstance();
}

}  // namespace
}  // namespace ControllerTests
