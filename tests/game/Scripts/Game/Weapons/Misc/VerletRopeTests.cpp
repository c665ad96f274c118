/*
 * Tests a rope made of points joined by sticks, first as a bare simulation and then on an object
 * that draws it with a line renderer. The simulation tests step the points directly and compare
 * them with values worked out by hand. The rope tests move the object and run the updater's fixed
 * update, which carries the first point along and redraws the line. The last test covers a line
 * drawn through other objects' transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/Misc/VerletPhysSimulation.h"
#include "game/Scripts/Game/Weapons/Misc/VerlletRope2D.h"
#include "tests/game/Scripts/Futures/AnimationFixture.h"

namespace WeaponTests {
namespace {

using namespace Game::Weapons::Misc;
using engine::Vector2;
using engine::Vector3;

class RopeTest : public TobbleTests::AnimationTest {
protected:
    void TearDown() override {
        ::Common::UpdaterSystem::Updater::ResetInstance();
        AnimationTest::TearDown();
    }
    // The position and the renderer are set while the object is inactive, because the rope is laid
    // out from its position on activation. The renderer is kept in the fixture for reading the
    // drawn points.
    VerlletRope2D* Rope(const Vector3& at) {
        engine::GameObject* object = Create("Rope");
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        line = object->AddComponent<engine::LineRenderer>();
        auto* rope = object->AddComponent<VerlletRope2D>();
        rope->lineRenderer = line;
        object->SetActive(true);
        return rope;
    }
    engine::LineRenderer* line = nullptr;
};

TEST_F(RopeTest, AFreshRopeHangsStraightDownFromItsPinnedOrigin) {
    VerlletRope2D* rope = Rope({1, 2, 0});
    ASSERT_EQ(line->PositionCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Four points 0.25 apart: from y = 2 they hang at 2, 1.75, 1.5 and 1.25.
        EXPECT_EQ(line->GetPosition(i), Vector3(1.0f, 2.0f - 0.25f * static_cast<float>(i), 0.0f)) << i;
    }
    EXPECT_TRUE(rope->Physics().Points()[0].pinned);
    EXPECT_FALSE(rope->Physics().Points()[3].pinned);
}

TEST_F(RopeTest, AFreePointFallsByGravityAndKeepsMostOfItsLastMovement) {
    VerletPhysSimulation sim;
    sim.AddPoint({0, 0}, false);
    float expectedFall = 0.0f, lastFall = 0.0f, y = 0.0f;
    for (int step = 0; step < 4; ++step) {
        sim.CustomUpdate(0.02f);
        // A step repeats 99% of the last movement and adds 0.01 of gravity, so the falls are 0.01,
        // 0.0199 and 0.029701, and the depths 0.01, 0.0299 and 0.059601.
        lastFall = 0.01f + 0.99f * lastFall;
        expectedFall += lastFall;
        y = sim.Points()[0].pos.y;
        EXPECT_NEAR(-y, expectedFall, 1e-6f) << step;
    }
}

TEST_F(RopeTest, AStickAtAPinnedPointClosesHalfItsErrorPerPass) {
    VerletPhysSimulation sim;
    sim.AddPoint({0, 0}, true);
    sim.AddPoint({2, 0}, false);
    sim.AddConstrain(0, 1, 1.0f);
    std::vector<float> lengths;
    for (int pass = 0; pass < 3; ++pass) {
        // The stick is 1 long and starts stretched to 2. The correction is split between both
        // ends, and the pinned end does not take its half, so the error goes 1, 0.5, 0.25, 0.125.
        sim.UpdateConstrains();
        lengths.push_back(sim.Points()[1].pos.x);
    }
    const std::vector<float> expected{1.5f, 1.25f, 1.125f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(lengths[i], expected[i], 1e-6f) << "pass " << i;
    }
}

TEST_F(RopeTest, PointsMeetingInTheSimulationStayFinite) {
    VerletPhysSimulation sim;
    sim.AddPoint({0, 0}, false);
    sim.AddPoint({0, 0}, false);
    // Both points lie on the same spot, so the stick has no direction; dividing by its zero length
    // would turn the positions into NaN.
    sim.AddConstrain(0, 1, 0.5f);
    for (int step = 0; step < 5; ++step) {
        sim.CustomUpdate(0.02f);
    }
    for (const auto& point : sim.Points()) {
        EXPECT_TRUE(std::isfinite(point.pos.x) && std::isfinite(point.pos.y));
    }
}

TEST_F(RopeTest, EachPhysicsPassMovesPointZeroExactlyToTheObjectAndTheRestFollow) {
    VerlletRope2D* rope = Rope({0, 0, 0});
    rope->GetTransform().SetPosition({3, 1, 0});
    auto& updater = ::Common::UpdaterSystem::Updater::Instance();
    updater.CustomFixedUpdate(0.02f);
    EXPECT_EQ(line->GetPosition(0), Vector3(3, 1, 0));
    // The second point has already been pulled towards the new origin within the same pass.
    EXPECT_GT(line->GetPosition(1).x, 0.0f);
    // 200 passes of 0.02 s are four seconds for the swing to die down.
    for (int i = 0; i < 200; ++i) {
        updater.CustomFixedUpdate(0.02f);
    }
    // Settled under the new origin, a stick length apart.
    EXPECT_NEAR(line->GetPosition(1).x, 3.0f, 0.05f);
    EXPECT_NEAR(Vector3::Distance(line->GetPosition(0), line->GetPosition(1)), 0.25f, 0.02f);
    rope->GetGameObject().SetActive(false);
    // Moved after the disabling, so a rope still registered would draw its first point at -3.
    rope->GetTransform().SetPosition({-3, 1, 0});
    updater.CustomFixedUpdate(0.02f);
    EXPECT_EQ(line->GetPosition(0), Vector3(3, 1, 0));  // unregistered while disabled
}

TEST_F(RopeTest, ALineFollowsItsObjectsEveryFrameButNotOnesAddedLater) {
    engine::GameObject* object = Create("Wire");
    object->SetActive(false);
    auto* wire = object->AddComponent<engine::LineRenderer>();
    auto* through = object->AddComponent<LineFromTransforms>();
    through->renderer = wire;
    std::vector<engine::Transform*> ends;
    for (const char* name : {"A", "B", "C"}) {
        ends.push_back(&Create(name)->GetTransform());
        through->points.emplace_back(ends.back());
    }
    object->SetActive(true);
    // Added after activation, when the line has taken its points, so it stays at three. Moving an
    // object it already follows still shows in the next frame.
    through->points.emplace_back(&Create("Late")->GetTransform());
    ends[1]->SetPosition({0, 4, 0});
    Frame(0.02);
    ASSERT_EQ(wire->PositionCount(), 3);
    EXPECT_EQ(wire->GetPosition(1), Vector3(0, 4, 0));
}

}  // namespace
}  // namespace WeaponTests
