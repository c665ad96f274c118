/*
 * Checks the sample arithmetic of MixInto on tiny hand-made buffers, with no device or clip
 * involved. Each test sets up a voice, mixes one block and compares every output sample with
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace engine {
namespace {

// Samples are interleaved. A MixVoice holds only a pointer to the result, so the result must
// outlive the voice.
AudioPcm Pcm(std::vector<float> samples, int channels) {
    AudioPcm pcm;
    pcm.samples = std::move(samples);
    pcm.channels = channels;
    pcm.frequency = 1000;
    return pcm;
}

TEST(VoiceMixer, MonoFillsEveryChannelAndAddsToWhatIsThere) {
    const AudioPcm pcm = Pcm({0.2f, 0.4f, 0.6f}, 1);
    MixVoice voice{&pcm, 0.0, 1.0, 0.5f, 0.5f, false, false};
    std::vector<float> out(8, 0.1f);
    MixInto(voice, out.data(), 4, 2);
    // Each sample is halved and added to the 0.1 already there: 0.1 + 0.4 * 0.5 = 0.3. The clip
    // has three frames, so the fourth output frame keeps its 0.1.
    const std::vector<float> expected{0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.1f, 0.1f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    }
    EXPECT_TRUE(voice.finished);
}

TEST(VoiceMixer, ResamplesLinearlyAndLoopsAcrossTheEnd) {
    const AudioPcm pcm = Pcm({0.0f, 1.0f}, 1);
    MixVoice voice{&pcm, 0.0, 0.5, 1.0f, 1.0f, true, false};
    std::vector<float> out(6, 0.0f);
    MixInto(voice, out.data(), 6, 1);
    // 0, 0.5, 1, then halfway from the last frame back to the first, and round again.
    const std::vector<float> expected{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    }
    EXPECT_FALSE(voice.finished);
    // Six steps of 0.5 cover 3 source frames, which wraps to 1 in a clip of 2.
    EXPECT_DOUBLE_EQ(voice.position, 1.0);
}

TEST(VoiceMixer, RampsGainOverTheBlockAndFoldsExtraChannels) {
    const AudioPcm pcm = Pcm({1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 2);
    MixVoice voice{&pcm, 0.0, 1.0, 0.0f, 1.0f, false, false};
    std::vector<float> out(4, 0.0f);
    MixInto(voice, out.data(), 4, 1);
    // Stereo folded to mono keeps its level: (L + R) / 2 at gains 0, 0.25, 0.5, 0.75.
    const std::vector<float> expected{0.0f, 0.25f, 0.5f, 0.75f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    }
}

}  // namespace
}  // namespace engine
