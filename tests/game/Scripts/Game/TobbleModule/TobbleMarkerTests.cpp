/*
 * Drives the character's body parts through timeline markers and checks what the parts report
 * afterwards. Every test starts from a character that has been spawned and simulated for a few
 * frames. A marker is either activated directly on the character or reached by playing a timeline
 * and advancing frames past its time. Results are read from the Holded and Welded flags of the
 * skeleton's parts, or from the director that the play, pause and stop calls control. State
 * carries over between the steps of a test, so their order matters.
 */
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePuppet.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleBodyPartHoldMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleBodyWeldUnweldMarker.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleBodyPartHoldMarker;
using Game::TobbleModule::TobbleBodyPartsFlags;
using Game::TobbleModule::TobbleBodyWeldUnweldMarker;

class TobbleMarkerTest : public TobbleFixture {
protected:
    void SetUp() override {
        TobbleFixture::SetUp();
        Spawn({0.0f, 0.0f});
        // The tests count 0.02 s per frame, so the character has been simulated for 0.1 s when a
        // test body begins.
        RunFrames(5);
    }

    // The result follows the order of the skeleton's part list, so comparisons with it depend on
    // order: LeftFoot has to be named before RightFoot.
    std::vector<E> Holded() const {
        std::vector<E> out;
        for (const Part* part : tobble->Skeleton()->Parts()) {
            if (part->Holded) {
                out.push_back(part->PartType());
            }
        }
        return out;
    }
    std::vector<E> Welded() const {
        std::vector<E> out;
        for (const Part* part : tobble->Skeleton()->Parts()) {
            if (part->Welded) {
                out.push_back(part->PartType());
            }
        }
        return out;
    }
};

TEST_F(TobbleMarkerTest, HoldMarkerHoldsAndReleasesExactlyTheFlaggedParts) {
    TobbleBodyPartHoldMarker marker;
    EXPECT_TRUE(marker.Hold) << "holds by default";
    marker.Parts = TobbleBodyPartsFlags::Feet;
    marker.Activate(*tobble);
    EXPECT_EQ(Holded(), (std::vector<E>{E::LeftFoot, E::RightFoot}));

    // Hold is still true here and the feet are still held. Treating None as every part would add
    // entries to the list, and treating it as a release would empty it.
    marker.Parts = TobbleBodyPartsFlags::None;
    marker.Activate(*tobble);
    EXPECT_EQ(Holded(), (std::vector<E>{E::LeftFoot, E::RightFoot})) << "no part selected, nothing changes";

    marker.Parts = TobbleBodyPartsFlags::Feet;
    // The same marker type serves both directions: with Hold false, activation releases the
    // flagged parts instead of holding them.
    marker.Hold = false;
    marker.Activate(*tobble);
    EXPECT_TRUE(Holded().empty());
}

TEST_F(TobbleMarkerTest, WeldMarkerWeldsLivingPartsLeavesACutOneAndUnwelds) {
    // The cut and one simulated frame come before the marker, so the weld meets a part that is
    // already detached.
    P(E::LeftFoot).Cut();
    RunFrame();
    TobbleBodyWeldUnweldMarker marker;
    EXPECT_TRUE(marker.Weld) << "welds by default";
    marker.Parts = TobbleBodyPartsFlags::Feet;
    marker.Activate(*tobble);
    EXPECT_EQ(Welded(), (std::vector<E>{E::RightFoot})) << "a cut part refuses the weld";

    // Unwelding is sent to both feet, although the left one was never welded; that part simply
    // stays unwelded.
    marker.Weld = false;
    marker.Activate(*tobble);
    EXPECT_TRUE(Welded().empty());
}

// An authored body timeline reaches the character through its marker listener: a hold marker on both
// feet holds them, a weld marker after it welds them, a release marker lets them go.
TEST_F(TobbleMarkerTest, AnAuthoredTimelineHoldsWeldsAndReleasesBothFeet) {
    using Groups = Game::TobbleModule::TobbleTimeline::TobbleTimelineGroupTypes;
    // Parts is a bit mask: 2304 is 2048 + 256, and the checks below expect it to select the two
    // feet. The first marker leaves Hold out and so relies on the default of true, while the last
    // one sets it to false to release.
    const auto timeline = engine::TimelineContent::FromJson(R"({
        "duration": 0.6,
        "tracks": [{"type": "TobbleBodyPartTrack", "name": "Feet", "muted": false, "clips": [],
            "markers": [
                {"type": "TobbleBodyPartHoldMarker", "time": 0.1, "fields": {"Parts": 2304}},
                {"type": "TobbleBodyWeldUnweldMarker", "time": 0.25, "fields": {"Parts": 2304, "Weld": true}},
                {"type": "TobbleBodyPartHoldMarker", "time": 0.4, "fields": {"Parts": 2304, "Hold": false}}]}],
        "markers": []
    })",
                                                            "Timelines/Test/HoldFeet");
    ASSERT_NE(timeline, nullptr);
    tobble->PlayAnimation(timeline, static_cast<Groups>(1), false);
    // Nine frames end between the hold marker at 0.1 s and the weld marker at 0.25 s, so the feet
    // must be held but not yet welded.
    RunFrames(9);  // 0.18 s
    EXPECT_EQ(Holded(), (std::vector<E>{E::LeftFoot, E::RightFoot}));
    EXPECT_TRUE(Welded().empty());
    // Fifteen frames in total pass 0.25 s but not the release at 0.4 s.
    RunFrames(6);  // 0.3 s
    EXPECT_EQ(Welded(), (std::vector<E>{E::LeftFoot, E::RightFoot}));
    // Twenty-three frames in total pass the release at 0.4 s and stay inside the 0.6 s duration,
    // so the marker lets the feet go and not the end of the timeline.
    RunFrames(8);  // 0.46 s
    EXPECT_TRUE(Holded().empty());
}

// The body director plays a timeline once or looped; pausing holds it and ignores new plays until
// resumed; a stop for groups the playing timeline is not in leaves it alone.
TEST_F(TobbleMarkerTest, BodyTimelinePlaysPausesResumesAndStopsByGroup) {
    using Groups = Game::TobbleModule::TobbleTimeline::TobbleTimelineGroupTypes;
    const auto idle = engine::Resources::Load<engine::TimelineAsset>("Timelines/Character/Idle");
    ASSERT_NE(idle, nullptr);
    // The frame counts below rest on this duration: 75 frames are 1.5 s, enough to finish one pass
    // of 1.0 s.
    ASSERT_DOUBLE_EQ(idle->Duration(), 1.0);
    Game::TobbleModule::Components::TobbleDataComponent* data = tobble->DataComponent();
    ASSERT_NE(data, nullptr);
    auto* binder = data->playableDirectorBinder.Get();
    ASSERT_NE(binder, nullptr);
    engine::PlayableDirector* director = binder->playableDirector.Get();
    ASSERT_NE(director, nullptr);
    const auto first = static_cast<Groups>(1);
    const auto second = static_cast<Groups>(2);

    tobble->PlayAnimation(idle, first, false);
    EXPECT_TRUE(tobble->IsPlayingAnimation());
    EXPECT_EQ(director->GetPlayableAsset(), idle);
    RunFrames(75);
    EXPECT_FALSE(tobble->IsPlayingAnimation()) << "a timeline played once ends after its duration";

    tobble->PlayAnimation(idle, first, true);
    // Pausing makes IsPlayingAnimation false although the looped timeline stays assigned and can
    // be resumed.
    tobble->PauseAnimations(true);
    EXPECT_FALSE(tobble->IsPlayingAnimation());
    // This play differs from the paused one in both group and looping. Had it been accepted, it
    // would end after 1.0 s and fail the check 75 frames later.
    tobble->PlayAnimation(idle, second, false);
    tobble->ResumeAnimations();
    EXPECT_TRUE(tobble->IsPlayingAnimation());
    RunFrames(75);
    EXPECT_TRUE(tobble->IsPlayingAnimation()) << "looped, and the play while paused was ignored";

    tobble->StopAnimation(second);
    EXPECT_TRUE(tobble->IsPlayingAnimation()) << "not in the playing timeline's groups";
    // The value 3 is 1 | 2, so it shares a bit with the first group. One common bit is enough to
    // stop the timeline, whereas 2 alone shared none.
    tobble->StopAnimation(static_cast<Groups>(3));
    EXPECT_FALSE(tobble->IsPlayingAnimation());
    // Stopping also clears the director's asset and brings the puppet's pin weight to zero.
    EXPECT_EQ(director->GetPlayableAsset(), nullptr);
    EXPECT_EQ(tobble->Puppet()->PinWeight, 0.0f);
}

}  // namespace
}  // namespace TobbleTests
