/*
 * Runs the real SDL back-end against the dummy driver and checks decoding, audible output and
 * exclusive use of the device. Sound files are synthesised, written to the fixture's resource
 * folder, and then decoded directly or loaded as clips. Mixing happens on the device's own
 * schedule, so the tests poll its frame counter and block peak instead of expecting a result right
 * after RunFrame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/AudioTestFiles.h"

namespace engine {
namespace {

// The SDL2_mixer back-end on SDL's "dummy" driver: a real device thread pulling blocks at the real
// rate, into nothing, so it runs on machines without a sound card.
class SdlAudioBackendTest : public testing::AudioFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the driver is chosen before Open, since SDL looks
        // at the variable when it starts audio. A failed assertion here keeps the test body from
        // running.
        AudioFixture::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = SdlAudioBackend::Open(SdlAudioBackend::Options{48000, 2, 512});
        ASSERT_NE(opened, nullptr) << "the dummy audio driver did not open";
        // The raw pointer is taken before ownership moves to AudioSystem. It is only borrowed and
        // must not be used once another back-end is set.
        sdl = opened.get();
        AudioSystem::SetBackend(std::move(opened));
    }

    std::string Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto file = resources / name;
        testing::WriteFile(file.string(), bytes);
        return file.string();
    }

    // Waits (up to two seconds) until the device has mixed a block whose loudest sample passes the test.
    template <class Pred>
    bool WaitForPeak(Pred pred) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            // Waiting for the counter to move ensures that the peak comes from a block finished
            // after this point, not from one mixed before the change under test. A block that
            // fails the test just leads to another round until the time is up.
            const std::uint64_t before = sdl->MixedFrames();
            while (sdl->MixedFrames() == before && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (pred(sdl->LastBlockPeak())) {
                return true;
            }
        }
        return false;
    }

    SdlAudioBackend* sdl = nullptr;
};

TEST_F(SdlAudioBackendTest, DecodesWavAndOggToTheDeviceFormat) {
    EXPECT_EQ(sdl->Frequency(), 48000);
    EXPECT_EQ(sdl->Channels(), 2);
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"tone.wav", testing::MakeWav(0.5, 22050, 1)},
        {"tone.ogg", testing::MakeOggVorbis(0.5, 44100, 2)},
    };
    for (const Case& c : cases) {
        auto pcm = sdl->Decode(Put(c.file, c.bytes));
        ASSERT_NE(pcm, nullptr) << c.file;
        EXPECT_EQ(pcm->channels, 2) << c.file;
        EXPECT_EQ(pcm->frequency, 48000) << c.file;
        // Half a second is 24000 frames at the device rate, whatever the rate of the file. The
        // tolerance of 48 frames is 1 ms, room for resampling at the edges.
        EXPECT_NEAR(static_cast<double>(pcm->Frames()), 24000.0, 48.0) << c.file;
    }
    EXPECT_EQ(sdl->Decode(Put("noise.wav", {'n', 'o', 'p', 'e'})), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "noise.wav"));
}

TEST_F(SdlAudioBackendTest, PlaysWhatTheSourcesPlayAndFallsSilentWhenTheyStop) {
    Put("loop.wav", testing::MakeWav(0.5, 48000, 1));
    // The clip is looked up by its name without the extension.
    auto clip = Resources::Load<AudioClip>("loop");
    ASSERT_NE(clip, nullptr);
    auto* source = Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    RunFrame();
    EXPECT_EQ(sdl->VoiceCount(), 1u);
    EXPECT_TRUE(WaitForPeak([](float peak) { return peak > 0.3f; })) << "the tone peaks at 0.5";

    source->SetVolume(0.0f);
    RunFrame();
    EXPECT_TRUE(WaitForPeak([](float peak) { return peak == 0.0f; }));

    // The volume is raised again so that the silence checked below can come only from Stop.
    source->SetVolume(1.0f);
    source->Stop();
    RunFrame();
    EXPECT_EQ(sdl->VoiceCount(), 0u);
    EXPECT_TRUE(WaitForPeak([](float peak) { return peak == 0.0f; }));
}

TEST_F(SdlAudioBackendTest, OnlyOneDeviceIsOpenAtATime) {
    EXPECT_EQ(SdlAudioBackend::Open(), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "already open"));
    // Giving up the current back-end closes its device, which is what lets the second Open
    // succeed.
    AudioSystem::SetBackend(nullptr);
    auto again = SdlAudioBackend::Open();
    EXPECT_NE(again, nullptr);
}

}  // namespace
}  // namespace engine
