/*
 * Checks the strips that lines and trails generate, by reading the vertices of the last frame's
 * first pass or the points a trail still holds. Positions, widths and colours turn into vertices
 * only when a frame runs, and trail points are gathered and aged frame by frame, so the order of
 * setters and frames matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class Lines : public RenderFixture {
protected:
    // Vertices the main camera drew in the last frame.
    static const std::vector<RenderVertex>& Vertices() { return RenderSystem::LastPasses().at(0).vertices; }
};

TEST_F(Lines, StripHasTheWidthAndEndColoursAlongThePolyline) {
    auto* line = Create("line")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    const Vector3 points[3] = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    line->SetPositions(points);
    line->SetWidthMultiplier(0.5f);
    line->SetStartColor(Color::Red());
    line->SetEndColor(Color(0, 0, 1, 0));
    RunFrame();
    const auto& v = Vertices();
    // Each of the three points yields two vertices, one on each side of the line at half the 0.5
    // width, hence y = 0.25 or -0.25.
    ASSERT_EQ(v.size(), 6u);
    for (const RenderVertex& vertex : v) {
        EXPECT_NEAR(std::abs(vertex.position.y), 0.25f, 1e-5f);
    }
    EXPECT_EQ(v.front().color, Color32(255, 0, 0, 255));
    EXPECT_EQ(v.back().color, Color32(0, 0, 255, 0));
    EXPECT_EQ(line->StartColor(), Color::Red());

    // Local space follows the transform; a narrowing curve thins the far end.
    line->SetUseWorldSpace(false);
    line->GetTransform().SetPosition({0, 3, 0});
    line->SetStartWidth(1.0f);
    line->SetEndWidth(0.0f);
    RunFrame();
    // A start width of 1 puts the first vertex half a unit below y = 3; the earlier 0.5 multiplier
    // no longer scales it. At end width 0 the last vertex lies on the line itself.
    EXPECT_NEAR(Vertices()[0].position.y, 3.0f - 0.5f, 1e-4f);
    EXPECT_NEAR(Vertices()[5].position.y, 3.0f, 1e-4f);
    EXPECT_THROW(line->SetPosition(3, {}), ArgumentOutOfRangeException);
}

TEST_F(Lines, TrailKeepsPointsForItsTimeAndClears) {
    GameObject* comet = Create("comet");
    auto* trail = comet->AddComponent<TrailRenderer>();
    trail->SetTime(0.09f);  // just under five frames
    trail->SetMinVertexDistance(0.01f);
    for (int i = 0; i < 10; ++i) {
        comet->GetTransform().SetPosition({i * 0.5f, 0, 0});
        RunFrame();
    }
    EXPECT_EQ(trail->PositionCount(), 5);
    // Ten frames place the comet at x = 0 to 4.5; the five points kept are those from i = 5 on, so
    // index 0 holds 2.5.
    EXPECT_EQ(trail->GetPosition(0), Vector3(2.5f, 0, 0)) << "oldest kept point";
    EXPECT_TRUE(trail->IsVisible());

    trail->SetEmitting(false);
    // Six frames outlast the trail's time, so even the newest point expires.
    RunFrames(6);
    EXPECT_EQ(trail->PositionCount(), 0) << "points age out while not emitting";

    trail->SetEmitting(true);
    RunFrames(3);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->SetForceRenderingOff(true);
    RunFrames(2);
    EXPECT_FALSE(trail->IsVisible());
}

}  // namespace
}  // namespace engine::testing
