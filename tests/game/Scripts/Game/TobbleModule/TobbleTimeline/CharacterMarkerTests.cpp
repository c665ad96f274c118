#include <gtest/gtest.h>

#include "engine/anim/timeline/PlayableGraph.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "engine/render/SpriteResolver.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDraggablePart.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAdditionalGravity.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Audio/TobbleAudioRandomClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceStartTimelineMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFlagsMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleKillMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobblePlayTimeline.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/MouthNames.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/SpriteLibraryMarker.h"
#include "tests/game/Scripts/Game/TobbleModule/Face/FaceFixture.h"

namespace TobbleTests {
namespace {

namespace Markers = Game::TobbleModule::TobbleTimeline::Markers;

class CharacterMarkerTest : public FaceFixture {};

// The body director's listener is set up by the character: a character marker on a body timeline
// reaches it (a right-direction marker turns every part right).
TEST_F(CharacterMarkerTest, CharacterMarkersOnTheBodyTimelineReachTheCharacter) {
    SpawnFace();
    auto timeline = engine::TimelineContent::FromJson(R"({"duration": 0.3, "tracks": [],
        "markers": [{"type": "TobbleDirectionMarker", "time": 0.05, "fields": {"Direction": 1}}]})",
                                                      "body.json");
    tobble->PlayAnimation(timeline, Game::TobbleModule::TobbleTimeline::TobbleTimelineGroupTypes::All, false);
    RunFrames(10);
    for (const Part* part : tobble->Skeleton()->Parts()) {
        EXPECT_EQ(part->selectedDirection, 1.0f);
    }
}

// Only the extra gravity acts; return forces and torques are accepted, an unknown flag is logged and
// the entries after it still run.
TEST_F(CharacterMarkerTest, TheFlagsMarkerSwitchesOnlyTheAdditionalGravity) {
    SpawnFace();
    using Flags = Markers::TobbleFlagsMarker::TobbleFlags;
    Markers::TobbleFlagsMarker marker;
    marker.Flags = {{Flags::EnableReturnForces, false},
                    {Flags::EnableReturnTorques, false},
                    {static_cast<Flags>(7), true},
                    {Flags::EnableAdditionalGravity, true}};
    ASSERT_FALSE(tobble->AdditionalGravity()->IsPlaying());
    marker.Activate(*tobble);
    EXPECT_TRUE(tobble->AdditionalGravity()->IsPlaying());
    marker.Flags = {{Flags::EnableAdditionalGravity, false}};
    marker.Activate(*tobble);
    EXPECT_FALSE(tobble->AdditionalGravity()->IsPlaying());
}

// JustKill and BonesExplode do nothing; Explode without any weapon activated yet is skipped with a
// warning instead of failing on the missing config.
TEST_F(CharacterMarkerTest, KillMarkersLeaveTheCharacterAliveUnlessTheyCanExplode) {
    SpawnFace();
    using Kill = Markers::TobbleKillMarker::TobbleKillTypeEnum;
    for (const Kill kill : {Kill::JustKill, Kill::BonesExplode, Kill::Explode, Kill::TearAppart}) {
        Markers::TobbleKillMarker marker;
        marker.KillType = kill;
        marker.Impulse = 5.0f;
        EXPECT_NO_THROW(marker.Activate(*tobble)) << static_cast<int>(kill);
        EXPECT_FALSE(tobble->DamageController()->IsKnockedDown()) << static_cast<int>(kill);
    }
}

// The face start marker plays the speech whose timeline carries the drawn name; an empty list or an
// unknown name starts nothing.
TEST_F(CharacterMarkerTest, TheFaceStartMarkerPlaysTheNamedSpeech) {
    Face& face = SpawnFace();
    RunSeconds(0.1);
    face.SetState(State::Silent, true);
    Markers::TobbleFaceStartTimelineMarker marker;
    Game::TobbleModule::Configs::Speeches::SpeechTimelineData speech;
    speech.timeline = engine::AssetRef<engine::TimelineAsset>("Timelines/Character/Face/Speech_Ouch");
    marker.tobbleSpeechesConfig.speeches = {speech};
    marker.Activate(*tobble);
    EXPECT_EQ(Playing(), nullptr);
    marker.tobbleFaceTimelines = {"Speech_Oof"};
    marker.Activate(*tobble);
    EXPECT_EQ(Playing(), nullptr);
    marker.tobbleFaceTimelines = {"Speech_Ouch"};
    marker.Activate(*tobble);
    RunFrame();
    EXPECT_EQ(Playing(), speech.Timeline());
}

// The sprite-library marker sets the mouth label under the Head's handle and keeps the category.
TEST_F(CharacterMarkerTest, TheSpriteLibraryMarkerSetsTheHeadsLabel) {
    SpawnFace();
    RunFrame();
    auto handles = tobble->GetDraggablePartsByFlags(Game::TobbleModule::TobbleBodyPartsFlags::Head);
    ASSERT_FALSE(handles.empty());
    auto* resolver = handles.front()->GetGameObject().GetComponentInChildren<engine::SpriteResolver>(true);
    ASSERT_NE(resolver, nullptr);
    const std::string category = resolver->GetCategory();
    Game::TobbleModule::TobbleTimeline::Timeline::SpriteLibraryMarker marker;
    marker.spriteName = Game::TobbleModule::TobbleTimeline::Timeline::MouthNames::Mimic16Dead;
    marker.Activate(*tobble);
    EXPECT_EQ(resolver->GetLabel(), "Mimic_16_x_x");
    EXPECT_EQ(resolver->GetCategory(), category);
}

// Play while the component's object is inactive starts nothing and raises nothing; on an active
// object it raises onStart, plays the timeline through the character and onEnd once it ended.
TEST_F(CharacterMarkerTest, PlayTimelineRunsOnlyOnAnActiveObjectAndRaisesItsEvents) {
    SpawnFace();
    RunFrame();
    auto timeline =
        engine::TimelineContent::FromJson(R"({"duration": 0.2, "tracks": [], "markers": []})", "t.json");
    engine::GameObject* object = Create("Player");
    auto* player = object->AddComponent<Markers::TobblePlayTimeline>();
    player->loop = false;
    int started = 0;
    int ended = 0;
    player->onStart.AddListener([&] { ++started; });
    player->onEnd.AddListener([&] { ++ended; });
    object->SetActive(false);
    player->Play(timeline);
    RunFrames(5);
    EXPECT_EQ(started + ended, 0);
    object->SetActive(true);
    ASSERT_EQ(player->GetTobble(), tobble.get());
    player->Play(timeline);
    EXPECT_EQ(started, 1);
    auto* data = tobble->DataComponent();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->customTimeline, timeline);
    RunSeconds(1.0);
    EXPECT_EQ(ended, 1);
    Markers::TobblePlayTimeline::disable = true;
    player->Play(timeline);
    Markers::TobblePlayTimeline::disable = false;
    EXPECT_EQ(started, 1);
}

// The random voice clip draws its clip from its set each time its playable is made; both clips of
// the set come up over a few builds.
TEST_F(CharacterMarkerTest, TheRandomAudioClipDrawsItsClipWhenThePlayableIsMade) {
    Game::TobbleModule::TobbleTimeline::Audio::TobbleAudioRandomClip clip;
    clip.audioConfig.AudioClips = {engine::AssetRef<engine::AudioClip>("Sounds/Character/Voice/voice_bored"),
                                   engine::AssetRef<engine::AudioClip>("Sounds/Character/Voice/voice_yawn")};
    const auto bored = clip.audioConfig.AudioClips[0].Get();
    const auto yawn = clip.audioConfig.AudioClips[1].Get();
    ASSERT_NE(bored, nullptr);
    ASSERT_NE(yawn, nullptr);
    EXPECT_EQ(clip.Clip(), nullptr);
    bool sawBored = false;
    bool sawYawn = false;
    engine::GameObject* owner = Create("Owner");
    for (int i = 0; i < 20; ++i) {
        engine::PlayableGraph graph;
        clip.CreatePlayable(graph, *owner);
        ASSERT_TRUE(clip.Clip() == bored || clip.Clip() == yawn);
        sawBored = sawBored || clip.Clip() == bored;
        sawYawn = sawYawn || clip.Clip() == yawn;
    }
    EXPECT_TRUE(sawBored && sawYawn);
}

}  // namespace
}  // namespace TobbleTests
