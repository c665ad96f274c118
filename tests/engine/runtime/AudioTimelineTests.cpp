#include <gtest/gtest.h>

#include "engine/anim/timeline/AudioPlayableAsset.h"
#include "engine/anim/timeline/AudioTrack.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/runtime/EngineRuntime.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

class AudioTimelineTest : public testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        EngineRuntime::Install();
        AudioSystem::SetBackend(std::make_unique<NullAudioBackend>());
    }
    void TearDown() override { SceneFixture::TearDown(); }
};

// A half-second sound on a timeline lasts half a second, plays on the bound source while its
// clip is active, and stops when the playhead leaves it.
TEST_F(AudioTimelineTest, TheAudioTrackPlaysItsClipOnTheBoundSource) {
    auto sound = AudioClip::Create("beep", 500, 1, 1000);
    auto timeline = std::make_shared<TimelineAsset>("Sounds");
    auto track = timeline->CreateTrack<AudioTrack>("Audio");
    auto asset = std::make_shared<AudioPlayableAsset>();
    asset->SetClip(sound);
    EXPECT_DOUBLE_EQ(asset->Duration(), 0.5);
    track->AddClip(asset, 0.2, 0.5);

    GameObject* speaker = Create("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    auto* director = Create("Director")->AddComponent<PlayableDirector>();
    ASSERT_NE(director, nullptr);
    director->SetPlayOnAwake(false);
    director->SetPlayableAsset(timeline);
    director->SetGenericBinding(track.get(), ObjectRef(speaker));
    director->Play();

    RunFrames(5);  // playhead at 0.1: before the clip
    EXPECT_FALSE(source->IsPlaying());
    RunFrames(10);  // 0.3: inside
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), sound);
    RunFrames(30);  // 0.9: past the clip's end at 0.7
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Timeline content carries its sounds: an audio clip read by resource path keeps the sound's
// length and plays it on the bound source.
TEST_F(AudioTimelineTest, TimelineContentReadsAudioClipsByResourcePath) {
    auto timeline = TimelineContent::FromJson(
        R"({"tracks": [{"type": "AudioTrack", "name": "Voice",
                        "clips": [{"type": "AudioPlayableAsset", "start": 0,
                                   "fields": {"clip": "Sounds/Character/spin_to_win", "loop": true}}]}]})",
        "voice.json");
    ASSERT_NE(timeline, nullptr);
    auto track = timeline->Tracks().at(0);
    auto* asset = dynamic_cast<AudioPlayableAsset*>(track->Clips().at(0)->Asset().get());
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->Clip(), nullptr);
    EXPECT_TRUE(asset->Loop());
    EXPECT_GT(asset->Duration(), 0.0);
    EXPECT_DOUBLE_EQ(asset->Duration(), static_cast<double>(asset->Clip()->Length()));

    GameObject* speaker = Create("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    auto* director = Create("Director")->AddComponent<PlayableDirector>();
    director->SetPlayOnAwake(false);
    director->SetPlayableAsset(timeline);
    director->SetGenericBinding(track.get(), ObjectRef(speaker));
    director->Play();
    RunFrames(2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), asset->Clip());
}

}  // namespace
}  // namespace engine
