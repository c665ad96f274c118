/*
 * Synthesizes a clip sample by sample from its recipe. For each sample the time within the current
 * repeat gives the swept frequency and the envelope level; an oscillator or filtered noise gives
 * the raw value, which is scaled, clamped and rounded to 16 bits. Oscillator phase, filter value
 * and noise state carry on from sample to sample, so samples must be made in order.
 */
#include "content/generator/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace Content {

namespace {

// xorshift32 seeded with the FNV-1a hash of the clip's path.
class Noise {
public:
    explicit Noise(std::string_view seed) {
        std::uint32_t hash = 2166136261u;
        for (const char c : seed) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        // Xorshift never leaves a state of 0, so that hash is replaced.
        _state = hash == 0 ? 1u : hash;
    }
    // Uniform in [-1, 1).
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Dividing by 2^31 maps the state to 0..2 before the shift: 2^31 itself gives 0.
        return static_cast<double>(_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t _state;
};

// `t` is the time within one repeat and `span` the length of that repeat, both in seconds.
double Envelope(const SoundRecipe& recipe, double t, double span) {
    double level;
    // An attack or decay of 0 makes its test fail, so the division by it is never reached.
    if (t < recipe.attack) {
        level = t / recipe.attack;
    } else if (t < recipe.attack + recipe.decay) {
        level = 1.0 - (1.0 - recipe.sustain) * (t - recipe.attack) / recipe.decay;
    } else {
        level = recipe.sustain;
    }
    // The fade multiplies the level instead of replacing it, so it also works when it overlaps the
    // attack or decay. With a release of 0.2 and 0.05 left, the level is quartered.
    if (recipe.release > 0.0f && t > span - recipe.release) {
        level *= std::max(0.0, (span - t) / recipe.release);
    }
    return level;
}

// `phase` is the position within one cycle, 0 up to but not including 1. The triangle runs from -1
// at 0 through 0 at 0.25 to 1 at 0.5, then back.
double Tone(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0;
        case Wave::Noise:
            break;
    }
    return 0.0;
}

}  // namespace

std::vector<std::int16_t> Synthesize(const SoundRecipe& recipe) {
    const double rate = SoundSampleRate;
    const auto count = static_cast<std::size_t>(std::lround(recipe.length * rate));
    const int repeats = std::max(1, recipe.repeats);
    const double span = static_cast<double>(recipe.length) / repeats;
    Noise noise(recipe.path);
    std::vector<std::int16_t> samples(count);
    double phase = 0.0;
    double filtered = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / rate;
        // Takes off the whole repeats already played: with a span of 0.5, time 1.2 becomes 0.2.
        const double local = time - std::floor(time / span) * span;
        const double progress = std::clamp(local / span, 0.0, 1.0);
        // Equal times give equal pitch ratios: from 880 to 220 Hz the halfway point is 440. The
        // power needs both ends above 0; otherwise the pitch stays at startHz.
        const double frequency =
            recipe.startHz > 0.0f && recipe.endHz > 0.0f
                ? recipe.startHz * std::pow(static_cast<double>(recipe.endHz) / recipe.startHz, progress)
                : recipe.startHz;
        double value;
        if (recipe.wave == Wave::Noise) {
            // One-pole low-pass: the sweep moves the cut-off.
            const double blend = 1.0 - std::exp(-2.0 * std::numbers::pi * frequency / rate);
            filtered += blend * (noise.Next() - filtered);
            value = std::clamp(filtered * 2.0, -1.0, 1.0);
        } else {
            // The phase is summed step by step, so a changing frequency bends the wave without
            // jumps.
            phase += frequency / rate;
            phase -= std::floor(phase);
            value = (1.0 - recipe.noise) * Tone(recipe.wave, phase) + recipe.noise * noise.Next();
        }
        const double sample = std::clamp(value * Envelope(recipe, local, span) * recipe.volume, -1.0, 1.0);
        // Scaling by 32767 keeps both ends in range: -1 gives -32767.
        samples[i] = static_cast<std::int16_t>(std::lround(sample * 32767.0));
    }
    return samples;
}

}  // namespace Content
