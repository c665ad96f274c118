#pragma once

#include <cstdint>
#include <vector>

#include "content/generator/SoundRecipe.h"

namespace Content {

// Samples per second of every generated clip.
inline constexpr int SoundSampleRate = 22050;

// The clip's 16-bit mono samples. Deterministic: the noise generator is seeded from the path, and
// the arithmetic is plain IEEE double, so every build writes the same samples.
std::vector<std::int16_t> Synthesize(const SoundRecipe& recipe);

}  // namespace Content
