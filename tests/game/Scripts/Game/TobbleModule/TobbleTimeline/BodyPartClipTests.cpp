#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/timeline/FrameData.h"
#include "engine/anim/timeline/PlayableGraph.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/TobbleModule/Components/GravityHelper.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartColorBehaviour.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartColorMixerBehaviour.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ChangeSideBehaviour.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ChangeSideFloorBehaviour.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartCutMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/MoveBehaviour.h"
#include "tests/game/Scripts/Game/TobbleModule/Face/FaceFixture.h"

namespace TobbleTests {
namespace {

namespace BodyParts = Game::TobbleModule::TobbleTimeline::BodyParts;
using Game::TobbleModule::TobbleBodyPartsFlags;

class BodyPartClipTest : public FaceFixture {
protected:
    void PlaceBody(float x, float y) { P(E::Body).Rigidbody()->SetPosition(engine::Vector2(x, y)); }
};

// The colour blend: the clips' colours by weight, white for the missing weight, alpha at least 1.
TEST_F(BodyPartClipTest, ColourClipsBlendWithWhiteForTheMissingWeight) {
    const struct {
        float redWeight, blueWeight;
        engine::Color expected;
    } cases[] = {{0.5f, 0.5f, {0.5f, 0.0f, 0.5f, 2.0f}},
                 {0.0f, 0.0f, {1.0f, 1.0f, 1.0f, 2.0f}},
                 {0.5f, 0.0f, {1.0f, 0.5f, 0.5f, 2.0f}}};
    for (const auto& c : cases) {
        engine::PlayableGraph graph;
        engine::Playable mixer =
            graph.CreatePlayable(std::make_unique<BodyParts::BodyPartColorMixerBehaviour>(), 2);
        auto red = std::make_unique<BodyParts::BodyPartColorBehaviour>();
        red->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        auto blue = std::make_unique<BodyParts::BodyPartColorBehaviour>();
        blue->color = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
        graph.Connect(graph.CreatePlayable(std::move(red)), mixer, 0, c.redWeight);
        graph.Connect(graph.CreatePlayable(std::move(blue)), mixer, 1, c.blueWeight);
        const engine::Color mixed = BodyParts::BodyPartColorMixerBehaviour::Mix(mixer);
        EXPECT_NEAR(mixed.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(mixed.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(mixed.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(mixed.a, c.expected.a, 1e-5f);
    }
}

// Gravity turns once towards each wall, floor or roof the body comes near, and not again until the
// body left that range.
TEST_F(BodyPartClipTest, ChangeSideTurnsGravityOncePerWall) {
    SpawnFace();
    MakeSceneBounds(10.0f);  // walls at -9 and 9, floor -9, roof 9
    BodyParts::ChangeSideBehaviour side;
    side.Initialize(tobble.get());
    side.rangeToSide = 1.0f;
    side.OnGraphStart({});
    const struct {
        float x, y;
        engine::Vector2 expected;
    } steps[] = {{0.0f, 0.0f, {0.0f, -1.0f}},  {8.5f, 0.0f, {1.0f, 0.0f}},  {8.5f, 0.0f, {1.0f, 0.0f}},
                 {8.5f, 8.5f, {0.0f, 1.0f}},   {8.5f, 8.5f, {0.0f, 1.0f}},  {0.0f, 8.5f, {0.0f, 1.0f}},
                 {-8.5f, 8.5f, {-1.0f, 0.0f}}, {-8.5f, 0.0f, {-1.0f, 0.0f}}};
    for (const auto& s : steps) {
        PlaceBody(s.x, s.y);
        side.ProcessFrame({}, engine::FrameData{}, nullptr);
        EXPECT_EQ(side.currentSide, s.expected) << s.x << "," << s.y;
        EXPECT_EQ(engine::Physics2D::Gravity(),
                  s.expected * Game::TobbleModule::Components::GravityHelper::DefaultGravity().Magnitude());
    }
    side.OnGraphStop({});
    EXPECT_EQ(engine::Physics2D::Gravity(), Game::TobbleModule::Components::GravityHelper::DefaultGravity());
    EXPECT_TRUE(side.stopped);
}

// The floor pacing never leaves the direction pointing into the wall the body is near, and writes it
// to every part.
TEST_F(BodyPartClipTest, TheFloorPacingTurnsAwayFromANearWall) {
    SpawnFace();
    MakeSceneBounds(10.0f);
    BodyParts::ChangeSideFloorBehaviour pacing;
    pacing.Initialize(tobble.get());
    pacing.rangeToSide = 2.0f;
    pacing.OnGraphStart({});
    for (const float x : {-7.5f, 7.5f}) {
        for (int i = 0; i < 30; ++i) {
            RunFrame();
            PlaceBody(x, 2.0f);
            pacing.ProcessFrame({}, engine::FrameData{}, nullptr);
            for (const Part* part : tobble->Skeleton()->Parts()) {
                ASSERT_EQ(part->selectedDirection, x < 0.0f ? 1.0f : -1.0f) << "at " << x;
            }
        }
    }
    pacing.OnGraphStop({});
    RunSeconds(1.0);  // the cancelled background wait ends quietly
    EXPECT_TRUE(pacing.stopped);
}

// The move restarts its curves at the clip's duration and gives the start velocity back at the end.
TEST_F(BodyPartClipTest, TheMoveRestartsItsCurvesAndRestoresTheVelocity) {
    SpawnFace();
    engine::Rigidbody2D* body = P(E::Body).Rigidbody();
    body->SetVelocity(engine::Vector2(0.5f, 0.25f));
    BodyParts::MoveBehaviour move;
    move.direction = engine::Vector2(2.0f, 4.0f);
    move.curveX = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    move.curveY = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    move.targetRigidBody = body;
    move.startVelocity = body->Velocity();
    move.duration = 1.0f;
    move.Step(0.5f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, 4.0f, 1e-4f);
    move.Step(0.5f);  // the clip's duration: the curves start over
    EXPECT_FLOAT_EQ(move.timer, 0.0f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f);
}

// A cut marker with probability 1 cuts every listed part; with 0 it cuts none (a draw of exactly 0
// aside) and leaves the unlisted parts alone.
TEST_F(BodyPartClipTest, TheCutMarkerCutsByProbability) {
    SpawnFace();
    BodyParts::Markers::TobbleBodyPartCutMarker marker;
    marker.Parts = TobbleBodyPartsFlags::Arms;
    marker.CutProbability = 0.0f;
    marker.Activate(*tobble);
    for (const Part* part : tobble->Skeleton()->Parts()) {
        EXPECT_FALSE(part->Cuted);
    }
    marker.CutProbability = 1.0f;
    marker.Activate(*tobble);
    for (const Part* part : tobble->Skeleton()->Parts()) {
        const bool listed =
            (static_cast<int>(TobbleBodyPartsFlags::Arms) & (1 << static_cast<int>(part->PartType()))) != 0;
        EXPECT_EQ(part->Cuted, listed) << static_cast<int>(part->PartType());
    }
}

}  // namespace
}  // namespace TobbleTests
