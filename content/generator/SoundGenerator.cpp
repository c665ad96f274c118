/*
 * Turns sound recipes into WAV files: each recipe is synthesized to samples, encoded in memory and
 * written under the given folder. Encoding is separate from writing, so the bytes can be had
 * without touching the disk.
 */
#include "content/generator/SoundGenerator.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "content/generator/SoundRecipes.h"
#include "content/generator/SoundSynth.h"
#include "content/generator/WavFile.h"

namespace Content {

std::vector<std::uint8_t> GenerateSound(const SoundRecipe& recipe) {
    return EncodeWav(Synthesize(recipe), SoundSampleRate);
}

int GenerateSounds(const std::string& folder) {
    int written = 0;
    for (const SoundRecipe& recipe : SoundRecipes()) {
        const std::filesystem::path file =
            std::filesystem::path(folder) / (std::string(recipe.path) + ".wav");
        // A recipe path may contain subfolders, so the parent is made for each file.
        std::filesystem::create_directories(file.parent_path());
        const std::vector<std::uint8_t> bytes = GenerateSound(recipe);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the test after it also catches a write that fails late.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
        ++written;
    }
    return written;
}

}  // namespace Content
