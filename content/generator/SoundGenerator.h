#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/generator/SoundRecipe.h"

namespace Content {

// The WAV file of a recipe, byte for byte as it is committed.
std::vector<std::uint8_t> GenerateSound(const SoundRecipe& recipe);

// Writes every recipe to "<folder>/<path>.wav", making folders as needed; the number of files
// written. Throws std::filesystem::filesystem_error / std::runtime_error when a file cannot be written.
int GenerateSounds(const std::string& folder);

}  // namespace Content
