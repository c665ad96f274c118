/*
 * Drives audio sources frame by frame and checks what reaches the back-end: how many voices there
 * are, and their gain, pitch, position, loop, pause and seek state. Changes to a source, its mixer
 * group or the listener are read from the voices after a RunFrame, so the tests change something,
 * run a frame and then look. At pitch 1, the first frame after a fresh Play starts the sound at
 * its beginning and each later one moves it on by 0.02 s, so n frames leave it at (n - 1) * 0.02
 * s. Most expected times below follow from that.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public testing::AudioFixture {
protected:
    // Play on awake is switched off so that nothing sounds until the test itself calls Play. The
    // clip may be null, for tests that use one-shots only or check a source without a clip.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
        auto* source = Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        return source;
    }

    // The size check does not end the test when it fails, so an empty list must not be indexed.
    // The -1 returned then matches no gain the tests expect.
    float OnlyGain() const {
        EXPECT_EQ(null->Voices().size(), 1u);
        return null->Voices().empty() ? -1.0f : null->Voices()[0].gain;
    }
};

TEST_F(AudioSourceTest, OutputHonoursSourceListenerAndMixerGroups) {
    auto mixer = AudioMixer::Create("TobbleMixer");
    auto sfx = mixer->AddGroup("Sfx", nullptr, 0.0f, 1.5f);
    mixer->ExposeParameter("SfxVolume", sfx, AudioMixer::Property::Volume);
    AudioSource* source = MakeSource(Clip(10.0));
    source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Sfx").at(0));
    source->SetVolume(0.5f);
    source->SetPitch(2.0f);
    source->SetLoop(true);
    source->Play();

    RunFrame();
    EXPECT_FLOAT_EQ(OnlyGain(), 0.5f);
    // Source and group pitch multiply: 2.0 * 1.5 = 3.0.
    EXPECT_FLOAT_EQ(null->Voices()[0].pitch, 3.0f);
    EXPECT_TRUE(null->Voices()[0].loop);

    // By the decibel formula -80 dB would still be a gain of 0.0001. The exact comparison with
    // zero below requires the bottom of the range to be true silence.
    mixer->SetFloat("SfxVolume", -80.0f);
    RunFrame();
    EXPECT_EQ(OnlyGain(), 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "a silenced group still plays, unheard";

    mixer->SetFloat("SfxVolume", -10.0f);
    AudioListener::SetVolume(0.5f);
    RunFrame();
    // Source volume, listener volume and group gain multiply. -10 dB is 10^(-10/20) = 0.316228, so
    // the voice ends up near 0.079.
    EXPECT_NEAR(OnlyGain(), 0.5f * 0.5f * 0.316228f, 1e-6f);

    AudioListener::SetVolume(0.0f);
    RunFrame();
    EXPECT_EQ(OnlyGain(), 0.0f);

    // The listener goes back to full volume so that only the mute can explain the zero gain.
    AudioListener::SetVolume(1.0f);
    source->SetMute(true);
    RunFrame();
    EXPECT_EQ(OnlyGain(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndEnd) {
    AudioSource* source = MakeSource(nullptr);
    source->PlayOneShot(Clip(0.1), 0.5f);
    source->PlayOneShot(Clip(0.2), 1.0f);
    // There is no main clip, so a source counts as playing while one of its one-shots is still
    // sounding.
    EXPECT_TRUE(source->IsPlaying());
    RunFrame();
    ASSERT_EQ(null->Voices().size(), 2u);
    EXPECT_FLOAT_EQ(null->Voices()[0].gain, 0.5f);
    EXPECT_FALSE(null->Voices()[0].loop);

    RunFrames(4);  // 0.08 s heard
    EXPECT_EQ(null->Voices().size(), 2u);
    RunFrames(2);  // past 0.1 s
    EXPECT_EQ(null->Voices().size(), 1u);
    EXPECT_TRUE(source->IsPlaying());
    // Six more frames bring the total to 0.24 s, past the end of the 0.2 s clip as well.
    RunFrames(6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(null->Voices().empty());
    EXPECT_EQ(AudioSystem::PlayingSourceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopWrapsWhileAPlainClipEnds) {
    AudioSource* looped = MakeSource(Clip(0.1), "Looped");
    looped->SetLoop(true);
    AudioSource* plain = MakeSource(Clip(0.1), "Plain");
    looped->Play();
    plain->Play();
    RunFrames(26);  // 0.5 s of sound
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_FALSE(plain->IsPlaying());
    // 0.5 s is five rounds of the 0.1 s clip, so the time has to wrap instead of growing. A clip
    // that has ended reports 0, not its length.
    EXPECT_LT(looped->GetTime(), 0.1f);
    EXPECT_EQ(plain->GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, StopsWhenItsObjectGoes) {
    // Each case silences the source in a different way, directly or through the parent, and must
    // leave neither a voice nor a counted source behind.
    struct Case {
        const char* what;
        void (*apply)(GameObject& parent, GameObject& child, AudioSource& source);
    } cases[] = {
        {"object deactivated", [](GameObject&, GameObject& child, AudioSource&) { child.SetActive(false); }},
        {"parent deactivated",
         [](GameObject& parent, GameObject&, AudioSource&) { parent.SetActive(false); }},
        {"source disabled", [](GameObject&, GameObject&, AudioSource& source) { source.SetEnabled(false); }},
        {"object destroyed", [](GameObject&, GameObject& child, AudioSource&) { Object::Destroy(&child); }},
        {"parent destroyed", [](GameObject& parent, GameObject&, AudioSource&) { Object::Destroy(&parent); }},
    };
    for (const Case& c : cases) {
        GameObject* parent = Create("Parent");
        GameObject* child = Create("Child", &parent->GetTransform());
        auto* source = child->AddComponent<AudioSource>();
        source->SetClip(Clip(10.0));
        source->SetLoop(true);
        source->Play();
        RunFrame();
        ASSERT_EQ(null->Voices().size(), 1u) << c.what;

        // Some cases destroy the objects, after which the raw pointers dangle. The Refs can still
        // be tested, which is why only they are used after the call to apply.
        const Ref<AudioSource> ref(source);
        const Ref<GameObject> parentRef(parent);
        c.apply(*parent, *child, *source);
        RunFrame();
        EXPECT_TRUE(!ref || !ref->IsPlaying()) << c.what;
        RunFrame();  // destruction takes effect after the frame's audio update: heard until then
        EXPECT_TRUE(null->Voices().empty()) << c.what;
        EXPECT_EQ(AudioSystem::PlayingSourceCount(), 0u) << c.what;
        // Removes the parent at once, so the next case starts without leftovers and its check for
        // exactly one voice holds.
        Object::DestroyImmediate(parentRef);
    }
}

TEST_F(AudioSourceTest, PauseHoldsPlayResumesStopRewinds) {
    AudioSource* source = MakeSource(Clip(1.0));
    source->Play();
    RunFrames(11);  // 0.2 s heard
    const float at = source->GetTime();
    EXPECT_NEAR(at, 0.2f, 1e-4f);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    RunFrames(10);
    EXPECT_EQ(source->GetTime(), at);
    // A paused source keeps its voice, marked as paused, rather than giving it up.
    EXPECT_TRUE(null->Voices().at(0).paused);

    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(5);
    // Resuming loses no frame, unlike a fresh start: all five frames count, 5 * 0.02 = 0.1 s.
    EXPECT_NEAR(source->GetTime(), at + 0.1f, 1e-4f);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetTime(), 0.0f);

    source->SetTime(0.5f);
    source->Play();
    RunFrame();
    ASSERT_EQ(null->Voices().size(), 1u);
    EXPECT_DOUBLE_EQ(null->Voices()[0].position, 0.5);
    // The seek flag goes with the new position for one frame only. If it stayed set, the back-end
    // would be told to jump again on every frame.
    EXPECT_TRUE(null->Voices()[0].seek);
    RunFrame();
    EXPECT_FALSE(null->Voices()[0].seek);

    source->SetTime(5.0f);  // past the end: clamped to the length, so the clip ends
    RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    AudioSource* held = MakeSource(Clip(1.0), "Held");
    AudioSource* speech = MakeSource(Clip(1.0), "Speech");
    speech->SetIgnoreListenerPause(true);
    held->Play();
    speech->Play();
    RunFrames(3);
    AudioListener::SetPause(true);
    RunFrames(5);
    // Two of the first three frames advance the clips to 0.04 s. The five paused frames add 0.1 s
    // to the speech source alone.
    EXPECT_NEAR(held->GetTime(), 0.04f, 1e-4f);
    EXPECT_NEAR(speech->GetTime(), 0.14f, 1e-4f);
    EXPECT_TRUE(held->IsPlaying());
    ASSERT_EQ(null->Voices().size(), 2u);
    // Just one of the two voices may be paused. Comparing them with each other avoids relying on
    // their order.
    EXPECT_NE(null->Voices()[0].paused, null->Voices()[1].paused);

    AudioListener::SetPause(false);
    RunFrame();
    EXPECT_NEAR(held->GetTime(), 0.06f, 1e-4f);
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeAtThePitchOfSourceAndGroups) {
    auto mixer = AudioMixer::Create("M");
    auto voice = mixer->AddGroup("Tobble_1");
    mixer->ExposeParameter("Tobble_1Pitch", voice, AudioMixer::Property::Pitch);
    mixer->SetFloat("Tobble_1Pitch", 2.0f);
    AudioSource* source = MakeSource(Clip(1.0));
    source->SetOutputAudioMixerGroup(voice);
    source->SetPitch(0.5f);
    // With game time stopped, progress can come only from real time.
    Time::SetTimeScale(0.0f);
    source->Play();
    RunFrames(6);
    // Five advancing frames at 0.5 * 2.0 = 1.0 times normal speed give 0.1 s.
    EXPECT_NEAR(source->GetTime(), 0.1f, 1e-4f);

    source->SetPitch(-1.0f);  // backwards at twice the speed of the group
    RunFrames(2);
    // The speed is now -1.0 * 2.0, so two frames take off 0.08 s. The next two would pass the
    // start, which ends the clip just as running past the end does.
    EXPECT_NEAR(source->GetTime(), 0.02f, 1e-4f);
    RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayNeedsAClipAndAnEnabledSource) {
    AudioSource* empty = MakeSource(nullptr, "Empty");
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
    // A missing clip is not reported as a disabled source.
    EXPECT_FALSE(log->Contains(LogLevel::Warning, "disabled"));

    AudioSource* off = MakeSource(Clip(1.0), "Off");
    off->SetEnabled(false);
    off->Play();
    off->PlayOneShot(Clip(1.0));
    EXPECT_FALSE(off->IsPlaying());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "disabled audio source"));
    RunFrame();
    EXPECT_TRUE(null->Voices().empty());
}

TEST_F(AudioSourceTest, AnotherClipStopsTheMainClipButNotOneShots) {
    AudioSource* source = MakeSource(Clip(1.0, "a"));
    source->Play();
    source->PlayOneShot(Clip(1.0, "shot"));
    RunFrames(3);
    source->SetClip(Clip(1.0, "b"));
    RunFrame();
    ASSERT_EQ(null->Voices().size(), 1u);
    // The remaining voice is the one-shot. It keeps IsPlaying true although the main clip has
    // stopped and its time is back at 0.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, CopiesTakeSettingsAndPlayOnAwakeNotThePlayback) {
    AudioSource* original = MakeSource(Clip(1.0));
    original->SetVolume(0.25f);
    original->SetLoop(true);
    original->Play();
    RunFrames(3);

    auto* copy = Object::Instantiate(original);
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(copy->Volume(), 0.25f);
    EXPECT_TRUE(copy->Loop());
    EXPECT_EQ(copy->Clip(), original->Clip());

    original->SetPlayOnAwake(true);
    // Deactivating the original stops its voice and makes the next copy start out inactive, so its
    // awake is put off until SetActive(true).
    original->GetGameObject().SetActive(false);
    auto* awake = Object::Instantiate(original);
    EXPECT_FALSE(awake->IsPlaying());
    awake->GetGameObject().SetActive(true);
    EXPECT_TRUE(awake->IsPlaying());
    RunFrame();
    // The single voice belongs to the last copy: the original was stopped and the first copy never
    // played.
    EXPECT_EQ(null->Voices().size(), 1u);
}

}  // namespace
}  // namespace engine
