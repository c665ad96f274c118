/*
 * Checks how loop and skip clips move a timeline's playhead, and which conditions let them. Some
 * tests build a one-track timeline from JSON and read the time back from a real director, over
 * running frames or at times set by hand. The others call a behaviour directly, once Initialize
 * has handed it the character. Both ways need the fixture's character to be spawned first, and
 * conditions that measure walls or floor also need the scene bounds.
 */
#include <gtest/gtest.h>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "engine/base/Exceptions.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineLoopBehaviour.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineSkipBehaviour.h"
#include "tests/game/Scripts/Game/TobbleModule/Face/FaceFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleTimeline::TimelineFlowControls::TimelineLoopBehaviour;
using Game::TobbleModule::TobbleTimeline::TimelineFlowControls::TimelineSkipBehaviour;
using Loop = TimelineLoopBehaviour::LoopConditions;
using Skip = TimelineSkipBehaviour::SkipConditions;

class TimelineFlowControlTest : public FaceFixture {
protected:
    // Play on awake is off, so a test can still pick the update mode before it calls Play. Each
    // call makes a new object, so the tests that loop stop their director before the next pass.
    engine::PlayableDirector* Director(const std::string& json) {
        auto* director = Create("Director")->AddComponent<engine::PlayableDirector>();
        director->SetPlayOnAwake(false);
        director->SetPlayableAsset(engine::TimelineContent::FromJson(json, "flow.json"));
        return director;
    }
    // The clips text goes into the array unchanged, so a caller with several clips writes the
    // commas itself. The 2 s duration leaves room after the clips, the latest of which ends at
    // 1.0.
    static std::string Flow(const std::string& clips) {
        return R"({"duration": 2.0, "tracks": [{"type": "TimelineFlowControlTrack", "name": "Flow",
                   "clips": [)" +
               clips + R"(]}], "markers": []})";
    }
    void PlaceBody(float x, float y) { P(E::Body).Rigidbody()->SetPosition(engine::Vector2(x, y)); }
};

// A loop with None repeats for ever on a real director; inverted it never repeats.
TEST_F(TimelineFlowControlTest, ALoopRepeatsWhileItsConditionDiffersFromInvert) {
    SpawnFace();
    for (const bool invert : {false, true}) {
        engine::PlayableDirector* director = Director(Flow(
            std::string(
                R"({"type": "TimelineLoopClip", "start": 0.1, "duration": 0.3, "fields": {"Condition": 0, "Invert": )") +
            (invert ? "true" : "false") + "}}"));
        director->Play();
        double latest = 0.0;
        for (int i = 0; i < 60; ++i) {
            RunFrame();
            // A jump sets the time back, so the last reading could not show whether the clip's end
            // was passed; the highest one does.
            latest = std::max(latest, director->GetTime());
        }
        // The clip ends at 0.1 + 0.3 = 0.4, and 0.45 leaves room for the frame that oversteps the
        // end before the jump.
        EXPECT_EQ(latest < 0.45, !invert) << "invert " << invert << " reached " << latest;
        director->Stop();
    }
}

// A loop that needs grounding does not repeat while the character is in the air (before its first
// grounded check), even though its condition holds.
TEST_F(TimelineFlowControlTest, ALoopThatNeedsGroundingDoesNotRepeatInTheAir) {
    SpawnFace();
    TimelineLoopBehaviour loop;
    loop.Initialize(tobble.get());
    // No clip fills in the times here, so they are set by hand.
    loop.Start = 0.1;
    loop.End = 0.4;
    ASSERT_FALSE(tobble->IsGrounded(false));
    // OnExit takes the playhead's time and returns where to go on from: 0.42 is past End, so the
    // answer is Start.
    EXPECT_DOUBLE_EQ(loop.OnExit(0.42), 0.1);
    loop.needCheckTobbleIsGrounded = true;
    // The time handed in comes back unchanged, which means no jump.
    EXPECT_DOUBLE_EQ(loop.OnExit(0.42), 0.42);
}

// The loop conditions at the Body part's position (walls at -9 and 9, floor -9, roof 9).
TEST_F(TimelineFlowControlTest, LoopAndSkipConditionsFollowTheBodyPosition) {
    SpawnFace();
    MakeSceneBounds(10.0f);
    TimelineLoopBehaviour loop;
    loop.Initialize(tobble.get());
    // With a range of 1, x = -8.5 is near the wall at -9 (0.5 away) and x = 0 is not (9 away).
    loop.ConditionParam = 1.0f;
    // ToCenter depends on the facing: at x = -3 only direction 1 leads towards 0. GroundedAround
    // also holds under the roof, and the unknown condition 42 gives false.
    const struct {
        Loop condition;
        float x, y, direction;
        bool expected;
    } loops[] = {{Loop::TobbleNearWall, -8.5f, 0, 1, true}, {Loop::TobbleNearWall, 0, 0, 1, false},
                 {Loop::Grounded, 0, -8.5f, 1, true},       {Loop::Grounded, 0, 0, 1, false},
                 {Loop::ToCenter, -3, 0, 1, true},          {Loop::ToCenter, -3, 0, -1, false},
                 {Loop::FarFromLeft, -8.5f, 0, 1, false},   {Loop::FarFromLeft, 8.5f, 0, 1, true},
                 {Loop::FarFromRight, 8.5f, 0, 1, false},   {Loop::GroundedAround, 0, 8.5f, 1, true},
                 {Loop::GroundedAround, 0, 0, 1, false},    {static_cast<Loop>(42), 0, 0, 1, false}};
    for (const auto& c : loops) {
        PlaceBody(c.x, c.y);
        P(E::Body).selectedDirection = c.direction;
        loop.Condition = c.condition;
        EXPECT_EQ(loop.CheckCondition(), c.expected)
            << static_cast<int>(c.condition) << " at " << c.x << "," << c.y;
    }
    TimelineSkipBehaviour skip;
    skip.Initialize(tobble.get());
    // The left wall plus a quarter of the width gives -9 + 0.25 x 18 = -4.5. A body exactly on
    // that line counts as left, not right.
    skip.ConditionParam = 0.25f;  // the sector line at x = -4.5
    const struct {
        Skip condition;
        float x;
        bool expected;
    } skips[] = {{Skip::TobbleInLeftSector, -4.5f, true},
                 {Skip::TobbleInLeftSector, -4.0f, false},
                 {Skip::TobbleInRightSector, -4.5f, false},
                 {Skip::TobbleInRightSector, -4.0f, true}};
    for (const auto& c : skips) {
        PlaceBody(c.x, 0.0f);
        skip.Condition = c.condition;
        EXPECT_EQ(skip.CheckCondition(), c.expected) << static_cast<int>(c.condition) << " at " << c.x;
    }
    // Unlike the loop, a skip with an unknown condition throws.
    skip.Condition = static_cast<Skip>(9);
    EXPECT_THROW(skip.CheckCondition(), engine::ArgumentOutOfRangeException);
}

// Two loops left on the same frame: the later input's jump wins.
TEST_F(TimelineFlowControlTest, TwoClipsLeftInOneFrameTakeTheLaterInputsJump) {
    SpawnFace();
    engine::PlayableDirector* director = Director(
        Flow(R"({"type": "TimelineLoopClip", "start": 0.1, "duration": 0.4, "fields": {"Condition": 0}},
                {"type": "TimelineLoopClip", "start": 0.3, "duration": 0.2, "fields": {"Condition": 0}})"));
    director->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
    director->Play();
    // At 0.4 both clips are running (0.1 to 0.5 and 0.3 to 0.5), so the next evaluation leaves
    // both; their starts compete as jump targets.
    director->SetTime(0.4);
    director->Evaluate();
    director->SetTime(0.6);  // past both ends at once
    director->Evaluate();
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.3);
}

// A skip entered exactly at its start with a true condition moves the playhead to its end at once;
// with a false one the playhead stays.
TEST_F(TimelineFlowControlTest, ASkipEnteredAtItsStartJumpsToItsEnd) {
    SpawnFace();
    MakeSceneBounds(10.0f);
    for (const bool nearWall : {true, false}) {
        PlaceBody(nearWall ? 8.5f : 0.0f, 0.0f);
        engine::PlayableDirector* director = Director(Flow(
            R"({"type": "TimelineSkipClip", "start": 0.5, "duration": 0.5, "fields": {"Condition": 0, "ConditionParam": 1}})"));
        director->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
        director->Play();
        // This evaluation comes before the clip's start, so the one at 0.5 is the step that enters
        // it.
        director->Evaluate();
        director->SetTime(0.5);
        director->Evaluate();
        // Near the wall the body is 9 - 8.5 = 0.5 away, within the parameter 1, so the playhead
        // goes to 0.5 + 0.5 = 1.0.
        EXPECT_DOUBLE_EQ(director->GetTime(), nearWall ? 1.0 : 0.5);
        director->Stop();
    }
}

}  // namespace
}  // namespace TobbleTests
