/*
 * Resamples one voice and adds it to a block of interleaved output. MixInto goes through the
 * output frame by frame, ends or wraps a read position that has left the clip, takes interpolated
 * samples from SampleAt and moves on by `step`. It writes the position and the finished flag back
 * into the voice for the caller to carry into the next block.
 */
#include "engine/audio/VoiceMixer.h"

#include <cmath>

namespace engine {

namespace {

// Sample of channel `c` at a fractional frame, linearly between its neighbours; the neighbour past
// the last frame is the first one for a loop and silence otherwise.
float SampleAt(const AudioPcm& pcm, std::size_t frames, double position, int c, bool loop) {
    // Needs 0 <= position < frames, since the index is not checked here. At 2.25 it reads frames 2
    // and 3 and weighs them 0.75 and 0.25.
    const auto index = static_cast<std::size_t>(position);
    const float frac = static_cast<float>(position - static_cast<double>(index));
    const std::size_t channels = static_cast<std::size_t>(pcm.channels);
    const float a = pcm.samples[index * channels + static_cast<std::size_t>(c)];
    std::size_t next = index + 1;
    float b = 0.0f;
    if (next < frames) {
        b = pcm.samples[next * channels + static_cast<std::size_t>(c)];
    } else if (loop) {
        b = pcm.samples[static_cast<std::size_t>(c)];
    }
    return a + (b - a) * frac;
}

}  // namespace

void MixInto(MixVoice& voice, float* out, std::size_t frames, int outChannels) {
    if (voice.pcm == nullptr || voice.finished || frames == 0 || outChannels <= 0) {
        return;
    }
    const AudioPcm& pcm = *voice.pcm;
    const std::size_t length = pcm.Frames();
    if (length == 0 || pcm.channels <= 0) {
        voice.finished = true;
        return;
    }
    const auto end = static_cast<double>(length);
    // The last frame lands one step short of `gainTo`: 0 to 1 over 4 frames gives 0, 0.25, 0.5,
    // 0.75, and the next block can start at 1.
    const float gainStep = (voice.gainTo - voice.gainFrom) / static_cast<float>(frames);
    float gain = voice.gainFrom;
    // Channels folded onto fewer outputs share them instead of adding up louder.
    const float fold = static_cast<float>(outChannels) / static_cast<float>(pcm.channels);
    for (std::size_t f = 0; f < frames; ++f, gain += gainStep) {
        // Both ends are tested because a negative step reads backwards.
        if (voice.position >= end || voice.position < 0.0) {
            if (!voice.loop) {
                voice.finished = true;
                break;
            }
            // fmod keeps the sign: with 1000 frames, 2300 wraps to 300, but -250 stays -250 and
            // needs the length added to become 750.
            voice.position = std::fmod(voice.position, end);
            if (voice.position < 0.0) {
                voice.position += end;
            }
        }
        float* frame = out + f * static_cast<std::size_t>(outChannels);
        if (pcm.channels == 1) {
            const float s = gain * SampleAt(pcm, length, voice.position, 0, voice.loop);
            for (int c = 0; c < outChannels; ++c) {
                frame[c] += s;
            }
        } else {
            // Six channels into two: outputs 0 and 1 each sum three channels at a third of the
            // gain.
            const float folded = pcm.channels > outChannels ? gain * fold : gain;
            for (int c = 0; c < pcm.channels; ++c) {
                frame[c % outChannels] += folded * SampleAt(pcm, length, voice.position, c, voice.loop);
            }
        }
        voice.position += voice.step;
    }
}

}  // namespace engine
