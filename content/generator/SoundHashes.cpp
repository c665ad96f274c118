/*
 * Fingerprints the generated clips and compares them with a recorded list. Current hashes come
 * from generating each clip in memory, recorded ones from a text file, and both end up in maps
 * keyed by the path with its extension, so they can be compared entry by entry.
 */
#include "content/generator/SoundHashes.h"

#include <openssl/evp.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/generator/SoundGenerator.h"
#include "content/generator/SoundRecipes.h"

namespace Content {

std::string Sha256Hex(const std::vector<unsigned char>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xAF becomes "af".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

SoundHashes CurrentSoundHashes() {
    SoundHashes hashes;
    for (const SoundRecipe& recipe : SoundRecipes()) {
        const std::vector<std::uint8_t> wav = GenerateSound(recipe);
        // The key must carry the same ".wav" ending as the recorded lines, or no entry would
        // match.
        hashes[std::string(recipe.path) + ".wav"] = Sha256Hex({wav.begin(), wav.end()});
    }
    return hashes;
}

SoundHashes ReadSoundHashes(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file);
    }
    SoundHashes hashes;
    std::string line;
    // Empty lines are skipped but still counted, so the number in an error is the real line
    // number.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) {
            continue;
        }
        const std::size_t gap = line.find("  ");
        // A SHA-256 in hex is 64 characters, so the first double space must stand at index 64; a
        // line without one gives npos and fails too. The second test demands at least one
        // character of path.
        if (gap != 64 || line.size() <= gap + 2) {
            throw std::runtime_error(file + ":" + std::to_string(number) +
                                     ": expected \"<sha256>  <path>.wav\"");
        }
        // When a path occurs twice, the later line wins.
        hashes[line.substr(gap + 2)] = line.substr(0, gap);
    }
    return hashes;
}

void WriteSoundHashes(const std::string& file, const SoundHashes& hashes) {
    std::ofstream out(file, std::ios::trunc);
    // The map iterates in path order, which keeps the file sorted.
    for (const auto& [path, hash] : hashes) {
        out << hash << "  " << path << "\n";
    }
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file);
    }
}

std::vector<std::string> CompareSoundHashes(const SoundHashes& recorded, const SoundHashes& current) {
    std::vector<std::string> differences;
    for (const auto& [path, hash] : current) {
        const auto found = recorded.find(path);
        if (found == recorded.end()) {
            differences.push_back(path + ": no recorded hash");
        } else if (found->second != hash) {
            differences.push_back(path + ": differs from its recorded hash");
        }
    }
    // The first loop cannot see paths that exist only in the record, so they are gathered here,
    // after the differences of the current clips.
    for (const auto& [path, hash] : recorded) {
        if (!current.contains(path)) {
            differences.push_back(path + ": recorded, but no recipe makes it");
        }
    }
    return differences;
}

}  // namespace Content
