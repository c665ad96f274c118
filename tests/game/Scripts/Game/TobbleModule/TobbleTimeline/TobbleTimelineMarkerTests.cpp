/*
 * Checks how timeline markers and the shake behaviour act on the character's parts. The direction
 * rules are asked of a marker directly, with a position passed in. Marker delivery runs through a
 * real director, whose object carries a body listener, a face listener or both, and shows in the
 * parts' directions and the face's mood. The shake is driven by hand with a fixed frame time, so
 * its impulses can be read as changes in each part's velocity.
 */
#include <gtest/gtest.h>

#include "engine/anim/timeline/FrameData.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/PartShakeBehaviour.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/FaceSelfHandleMarkerListener.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/SelfHandleMarkerListener.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleDirectionMarker.h"
#include "tests/game/Scripts/Game/TobbleModule/Face/FaceFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleTimeline::BodyParts::PartShakeBehaviour;
using Game::TobbleModule::TobbleTimeline::Markers::TobbleDirectionMarker;
using Directions = TobbleDirectionMarker::Directions;

class TobbleTimelineMarkerTest : public FaceFixture {
protected:
    // A director of its own playing the timeline, with the listeners asked for.
    engine::PlayableDirector* Play(const std::string& json, bool bodyListener, bool faceListener) {
        // The listeners sit on the director's own object and are set up before Play, so they are
        // in place when the first marker fires. The face listener needs a spawned character, as it
        // takes the face from it.
        engine::GameObject* object = Create("Director");
        if (bodyListener) {
            object->AddComponent<Game::TobbleModule::TobbleTimeline::Common::SelfHandleMarkerListener>()
                ->Setup(tobble.get());
        }
        if (faceListener) {
            object->AddComponent<Game::TobbleModule::TobbleTimeline::Common::FaceSelfHandleMarkerListener>()
                ->Setup(tobble->Face());
        }
        auto* director = object->AddComponent<engine::PlayableDirector>();
        director->SetPlayOnAwake(false);
        director->Play(engine::TimelineContent::FromJson(json, "test.json"));
        return director;
    }
};

// The direction rules at the Body's position, with lastDirection kept in the marker.
TEST_F(TobbleTimelineMarkerTest, DirectionsFollowTheirRulesAndAwayFromTheWallRemembers) {
    // No character is spawned: GetDirection works from the position it is given and the scene
    // bounds.
    MakeSceneBounds(10.0f);  // wall lines at -9 and 9, centre 0
    TobbleDirectionMarker marker;
    // A body at x = 8 is 1 from the wall line at 9, so it is within range; at x = 0 it is 9 away
    // from both.
    marker.Range = 2.0f;
    // One marker serves all the rows, so their order matters. AwayFromTheWall gives -1 at x = 8,
    // and the next row at x = 0 still expects that -1 because no wall is near to change it.
    const struct {
        Directions direction;
        float x;
        float expected;
    } cases[] = {{Directions::Left, 0, -1},
                 {Directions::Right, 0, 1},
                 {Directions::ToTheWall, -8, -1},
                 {Directions::ToTheWall, 8, 1},
                 {Directions::ToCenter, 3, -1},
                 {Directions::ToCenter, -3, 1},
                 {Directions::AwayFromTheWall, 0, 1},
                 {Directions::AwayFromTheWall, 8, -1},
                 {Directions::AwayFromTheWall, 0, -1},
                 {Directions::AwayFromTheWall, -8, 1}};
    for (const auto& c : cases) {
        marker.Direction = c.direction;
        EXPECT_EQ(marker.GetDirection({c.x, 0.0f}), c.expected)
            << static_cast<int>(c.direction) << " at " << c.x;
    }
    marker.Direction = Directions::LeftOrRight;
    // The side is not fixed, so each of the 20 results may be either one; the test only rules out
    // values other than -1 and 1.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(std::abs(marker.GetDirection({0.0f, 0.0f})), 1.0f);
    }
}

// Markers reach the character only through the listener of their kind: the direction marker on a
// body listener sets every part's direction; a face-only director ignores it.
TEST_F(TobbleTimelineMarkerTest, MarkersReachTheCharacterOnlyThroughTheirListener) {
    SpawnFace();
    MakeSceneBounds(10.0f);
    const std::string right = R"({"duration": 0.3, "tracks": [],
        "markers": [{"type": "TobbleDirectionMarker", "time": 0.05, "fields": {"Direction": 1}},
                    {"type": "TobbleFaceMoodMarker", "time": 0.05, "fields": {"mood": 0}}]})";
    // The face-only run has to come first: it expects directions of 0 and a neutral mood, and the
    // body run changes both.
    Play(right, false, true);
    RunFrames(10);
    for (const Part* part : tobble->Skeleton()->Parts()) {
        EXPECT_EQ(part->selectedDirection, 0.0f);
    }
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodNeutral);
    Play(right, true, false);
    RunFrames(10);
    for (const Part* part : tobble->Skeleton()->Parts()) {
        EXPECT_EQ(part->selectedDirection, 1.0f);
    }
    // Despite its name, the mood marker takes effect with the body listener, not with the face
    // one.
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodVerySad);
}

// The shake: one impulse per period (1 / Frequency) alternating its sign; each part's velocity
// changes by the amplitude (impulse x mass); welded and held parts only when allowed.
TEST_F(TobbleTimelineMarkerTest, TheShakeAlternatesEachPeriodAndSkipsWeldedAndHeldParts) {
    SpawnFace();
    PartShakeBehaviour shake;
    shake.Initialize(tobble.get());
    shake.TobbleParts = Game::TobbleModule::TobbleBodyPartsFlags::Whole;
    shake.Frequency = 2.0f;
    shake.Amplitude = 3.0f;
    // The welded Body and the held LeftFoot stand for the two kinds of part that the shake leaves
    // out by default.
    P(E::Body).Weld();
    P(E::LeftFoot).Hold();
    engine::FrameData frame;
    frame.deltaTime = 0.1;
    shake.OnBehaviourPlay({}, frame);
    EXPECT_FLOAT_EQ(shake.period, 0.5f);
    // The starting velocities are kept because the checks compare changes, not absolute speeds. No
    // frame is run in between, so the shake's own calls account for the differences.
    const engine::Vector2 head = P(E::Head).Rigidbody()->Velocity();
    const engine::Vector2 body = P(E::Body).Rigidbody()->Velocity();
    const engine::Vector2 foot = P(E::LeftFoot).Rigidbody()->Velocity();
    // Four frames make 0.4 s, short of the 0.5 s period, so the direction has not flipped yet.
    for (int i = 0; i < 4; ++i) {
        shake.ProcessFrame({}, frame, nullptr);
    }
    EXPECT_EQ(shake.dir, 1.0f);
    shake.ProcessFrame({}, frame, nullptr);  // 0.5 s: the first impulse, to the right
    EXPECT_EQ(shake.dir, -1.0f);
    // The impulse is 3 x mass, and dividing by the mass again leaves a change of 3 whatever the
    // part weighs.
    EXPECT_NEAR(P(E::Head).Rigidbody()->Velocity().x - head.x, 3.0f, 1e-3f);
    EXPECT_NEAR(P(E::Body).Rigidbody()->Velocity().x - body.x, 0.0f, 1e-3f);
    EXPECT_NEAR(P(E::LeftFoot).Rigidbody()->Velocity().x - foot.x, 0.0f, 1e-3f);
    for (int i = 0; i < 5; ++i) {
        shake.ProcessFrame({}, frame, nullptr);
    }
    EXPECT_EQ(shake.dir, 1.0f);  // 1.0 s: the second, to the left
    // The second impulse takes away what the first one gave: 3 - 3 = 0.
    EXPECT_NEAR(P(E::Head).Rigidbody()->Velocity().x - head.x, 0.0f, 1e-3f);
    shake.ApplyOnWelded = true;
    // A direct call needs no full period to pass. The direction is 1 again at this point, so the
    // welded Body now gains +3.
    shake.Impulse();
    EXPECT_NEAR(P(E::Body).Rigidbody()->Velocity().x - body.x, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace TobbleTests
